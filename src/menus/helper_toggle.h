// helper_toggle.h -- the options menu's helper switch: shows whether the helper is
// on and turns it on or off.
//
// Invariant: the switch shows the stored setting; a change is stored first, then the
// running level's helper (if any) reads it at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class Text;
}

namespace game {

class HelperToggle : public gr::Component {
 public:
  gr::SpriteRef onImage;
  gr::SpriteRef offImage;
  gr::Handle<gr::Text> label;  // "Helper: on" / "Helper: off"

  void ToggleOnClick();
  // The switch as stored now (after a reset of everything too).
  void ShowStored();

 protected:
  void start() override;
};

}  // namespace game
