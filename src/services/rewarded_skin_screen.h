// rewarded_skin_screen.h -- what a watched rewarded video does for a ball skin: the
// skins screen that asked for it unlocks the skin. The ball skins screen implements it;
// the ads reach it through this type, so services does not depend on the menus built
// above them.
//
// Invariant: UnlockSkin acts on the skin the screen last offered; a video that finishes
// after the screen has closed unlocks nothing.
#pragma once

#include "platform/core/component.h"

namespace game {

class RewardedSkinScreen : public gr::Component {
 public:
  virtual void UnlockSkin() = 0;
};

}  // namespace game
