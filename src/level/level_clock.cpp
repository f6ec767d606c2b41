// level_clock.cpp -- the running level time on the HUD.
#include "level/level_clock.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "vocabulary/timer.h"

namespace game {

// Finds the timer, the label and this scene's gold time once, then rewrites the label only when
// the whole second changes.
void LevelClock::start() {
  timer_ = gr::Handle<Timer>(engine().findObjectOfType<Timer>());
  label_ = gr::Handle<gr::Text>(getComponent<gr::Text>());
  const int position = engine().scenes().activeSceneIndex();
  // A scene index outside goldTimes leaves gold_ at 0, and update then shows the running time
  // alone.
  if (Timer* t = timer_.get(); t && position >= 0 && position < static_cast<int>(t->goldTimes.size()))
    gold_ = t->goldTimes[static_cast<std::size_t>(position)];
}

void LevelClock::update() {
  Timer* t = timer_.get();
  gr::Text* label = label_.get();
  if (!t || !label) return;
  const int now = t->GetIntTime();
  // shown_ starts at -1, so a time of 0 is still written.
  if (now == shown_) return;  // the text changes once a second
  shown_ = now;
  std::string text = Timer::StringTime(now);
  if (showGoldTime && gold_ > 0) text += "  \u00b7  GOLD " + Timer::StringTime(gold_);
  label->setText(text);
}

}  // namespace game
