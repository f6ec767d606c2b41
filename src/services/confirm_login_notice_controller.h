// confirm_login_notice_controller.h -- the notice "Confirm Login": asks the player to
// sign in before the leaderboard is shown.
//
// Invariant: both answers unload the notice; "Yes" signs in from scratch first and
// opens the leaderboard screen after.
#pragma once

#include "platform/core/component.h"

namespace game {

class ConfirmLoginNoticeController : public gr::Component {
 public:
  void OnYesCLick();
  void OnNoCLick();
};

}  // namespace game
