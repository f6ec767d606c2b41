// locked_look.h -- the look of a menu button that cannot be pressed yet (a level not
// unlocked, a skin not on offer): a lock mark shows and the button's other pictures
// and labels are dimmed, so locked and open buttons tell apart at a glance.
//
// Invariant: purely visual; it follows the button's own `interactable` flag every
// frame and never changes it, nor the texts and pictures the menus set.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace gr {
class Button;
class GameObject;
class Graphic;
}  // namespace gr

namespace game {

class LockedLook : public gr::Component {
 public:
  gr::Handle<gr::Button> button;                           // null: the button on this object
  gr::Handle<gr::GameObject> lockMark;                     // shown only while locked
  std::vector<gr::Handle<gr::Graphic>> dimmed;             // tinted with lockedTint while locked
  std::vector<gr::Handle<gr::GameObject>> hideWhenLocked;  // shown only while open
  gr::Color lockedTint{0.45f, 0.47f, 0.55f, 0.75f};

  bool locked() const;

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  void apply(bool isLocked);
  int shown_ = -1;  // the state last applied: -1 none yet, 0 open, 1 locked
};

}  // namespace game
