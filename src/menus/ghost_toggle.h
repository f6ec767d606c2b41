// ghost_toggle.h -- the options menu's ghost switch: shows whether the ghost of a level's
// best run rolls along, and turns it on or off.
//
// Invariant: the switch shows the stored choice ("ghostBall", on by default); a change is
// stored first, then the running level's ghost (if any) shows or hides at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class Text;
}

namespace game {

class GhostToggle : public gr::Component {
 public:
  gr::SpriteRef onImage;
  gr::SpriteRef offImage;
  gr::Handle<gr::Text> label;  // "Ghost: on" / "Ghost: off"

  void ToggleOnClick();
  // The switch as stored now (after a reset of everything too).
  void ShowStored();

 protected:
  void start() override;
};

}  // namespace game
