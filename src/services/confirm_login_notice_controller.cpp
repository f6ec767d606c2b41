// confirm_login_notice_controller.cpp -- the notice's two buttons.
#include "services/confirm_login_notice_controller.h"

#include "platform/core/engine.h"
#include "services/game_services_controller.h"
#include "vocabulary/global_constants.h"

namespace game {

// Handles the notice's two answers by unloading its scene, with sign-in before and the leaderboard
// after for yes. The leaderboard is requested whatever came of the sign-in, as no result is
// tested.
void ConfirmLoginNoticeController::OnYesCLick() {
  GameServicesController::AuthenticateUser();
  engine().scenes().unloadScene(GlobalConstants::CONFIRM_LOGIN_NOTICE);
  GameServicesController::ShowLeaderboardUI();
}

void ConfirmLoginNoticeController::OnNoCLick() {
  engine().scenes().unloadScene(GlobalConstants::CONFIRM_LOGIN_NOTICE);
}

}  // namespace game
