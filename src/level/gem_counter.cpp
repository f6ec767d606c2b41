// gem_counter.cpp -- the counter's text and its pop on every gem.
#include "level/gem_counter.h"

#include "platform/anim/animator.h"
#include "platform/ui/text.h"

namespace game {

std::string GemCounter::counterText(int collected, int inLevel) {
  return std::to_string(collected) + " / " + std::to_string(inLevel) + " Gems";
}

void GemCounter::awake() {
  animator = gr::Handle<gr::Animator>(getComponent<gr::Animator>());
  text = gr::Handle<gr::Text>(getComponent<gr::Text>());
}

// Stores the total that later ChangeCounter calls print, so it has to run first; Goal::start does
// this. The pop is not triggered here.
void GemCounter::SetGemCounter(int gemAmountInLevel) {
  gemsInLevel = gemAmountInLevel;
  show(counterText(0, gemsInLevel));
}

// Takes the running total, not an increment: 3 in a level of 5 shows "3 / 5 Gems".
void GemCounter::ChangeCounter(int collected) {
  if (gr::Animator* a = animator.get()) a->setTrigger("Collect");
  show(counterText(collected, gemsInLevel));
}

void GemCounter::show(const std::string& s) {
  if (gr::Text* t = text.get()) t->text = s;
}

}  // namespace game
