// locked_look.cpp -- following the button's clickable state.
#include "menus/locked_look.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {

void LockedLook::awake() {
  if (!button) button = gr::Handle<gr::Button>(getComponent<gr::Button>());
}

bool LockedLook::locked() const {
  const gr::Button* b = button.get();
  return b && !b->interactable;
}

void LockedLook::lateUpdate() {
  const bool isLocked = locked();
  if (shown_ != static_cast<int>(isLocked)) apply(isLocked);
  // The button only tints its own picture; the others follow here each frame.
  for (const auto& g : dimmed)
    if (gr::Graphic* graphic = g.get()) graphic->setStateTint(isLocked ? lockedTint : gr::Color(1.0f));
}

void LockedLook::apply(bool isLocked) {
  shown_ = static_cast<int>(isLocked);
  if (gr::GameObject* mark = lockMark.get()) mark->setActive(isLocked);
  for (const auto& h : hideWhenLocked)
    if (gr::GameObject* o = h.get()) o->setActive(!isLocked);
}

}  // namespace game
