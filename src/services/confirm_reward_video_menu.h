// confirm_reward_video_menu.h -- the scene "Confirm Reward Video", asked at the end of
// a level won with the gold gem: watch a rewarded video to bank the gem, or not.
//
// Invariant: each handler settles the question once and unloads the scene; "Yes"
// leaves the video routine running on the Ads component, so it outlives the menu.
#pragma once

#include "platform/core/component.h"

namespace game {

class ConfirmRewardVideoMenu : public gr::Component {
 public:
  void NoOnClick();
  void YesOnClick();
};

}  // namespace game
