// level_button.cpp -- finding and setting the marks of a level button.
#include "menus/level_button.h"

#include "menus/replay_shelf.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/timer.h"

namespace game {

namespace {

// Finds the marks of a level button among its children and sets them from saved progress: time,
// medal, gold gem and replay arrow. The lookups report a missing child or component as a malformed
// scene, so the setters use the returned references unchecked. The button's object name is shared
// by several of them: it forms the time label's name and identifies the level for the gold gem and
// the replay. setLevelTime has to run before setReplayMark, since it replaces the text the arrow
// is appended to.
gr::Transform& child(const gr::Button& button, const std::string& name) {
  gr::Transform* t = button.transform().find(name);
  if (!t) malformedScene(button, "level button \"" + button.gameObject().name() + "\" needs a child \"" + name + "\"");
  return *t;
}

}  // namespace

gr::Text& LevelButton::timeLabel(const gr::Button& button) {
  const std::string name = button.gameObject().name() + " Time";
  gr::Text* text = child(button, name).gameObject().getComponent<gr::Text>();
  if (!text) malformedScene(button, "the child \"" + name + "\" needs a Text");
  return *text;
}

gr::Image& LevelButton::medalImage(const gr::Button& button) {
  gr::Transform& t = button.transform();
  gr::Image* image = nullptr;
  // This mark is found by position, not by name, so reordering the button's children breaks it.
  // Both counts are checked before the children are indexed.
  if (t.childCount() > 1 && t.child(1)->childCount() > 0)
    image = t.child(1)->child(0)->gameObject().getComponent<gr::Image>();
  if (!image)
    malformedScene(button, "level button \"" + button.gameObject().name() + "\" needs an Image at child 0 of child 1");
  return *image;
}

gr::RawImage& LevelButton::goldGemMark(const gr::Button& button) {
  gr::RawImage* mark = child(button, "Background").gameObject().getComponentInParent<gr::RawImage>();
  if (!mark) malformedScene(button, "the child \"Background\" needs a RawImage (the gold gem mark)");
  return *mark;
}

// Both limits are inclusive: with gold at 20 and silver at 30, a time of 20 earns gold, 21 to 30
// silver and 31 bronze.
const gr::SpriteRef& LevelButton::medalStar(int bestTime, int goldLimit, int silverLimit, const MedalStars& stars) {
  if (bestTime <= goldLimit) return stars.gold;
  if (bestTime <= silverLimit) return stars.silver;
  return stars.bronze;
}

void LevelButton::setLevelTime(const gr::Button& button, int position, const gr::PrefsStore& prefs) {
  timeLabel(button).setText(Timer::StringTime(prefs.getInt(PrefKeys::timeKey(position), 0)));
}

void LevelButton::setMedal(const gr::Button& button, int position, const Timer& timer, const MedalStars& stars) {
  const int t = timer.GetTime(position);
  // A time of 0 means none is recorded and leaves the image as the scene set it; without this
  // return it would pass the gold limit.
  if (t == 0) return;
  // A negative position turns into a huge unsigned value, so the size check below catches it too.
  const auto p = static_cast<std::size_t>(position);
  if (p >= timer.goldTimes.size() || p >= timer.silverTimes.size())
    malformedScene(button, "the Timer has no medal times for position " + std::to_string(position) +
                               " (it must run before the level menus)");
  medalImage(button).sprite = medalStar(t, timer.goldTimes[p], timer.silverTimes[p], stars);
}

void LevelButton::setGoldGemMark(const gr::Button& button, const gr::PrefsStore& prefs) {
  // The mark is only ever switched off here, so the scene has to supply it enabled.
  if (!prefs.hasKey(PrefKeys::goldGemKey(button.gameObject().name()))) goldGemMark(button).setEnabled(false);
}

void LevelButton::setReplayMark(const gr::Button& button, const ReplayShelf* shelf) {
  if (!shelf || !shelf->hasBestReplay(button.gameObject().name())) return;
  gr::Text& label = timeLabel(button);
  // The arrow is added to the text already there, so a second call without a new setLevelTime
  // would add a second arrow.
  label.setText(label.text + " \u25B6");
}

}  // namespace game
