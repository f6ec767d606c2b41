// credits_controller.cpp -- from the credits back home.
#include "menus/credits_controller.h"

#include "level/level_peers.h"
#include "presentation/level_changer.h"
#include "vocabulary/global_constants.h"

namespace game {

// Guards StartOver with a flag that is set before the routine starts and is not cleared again, so
// a second request during the pause cannot start another fade to the splash scene.
void CreditsController::BeginStartOver() {
  if (leaving_) return;
  leaving_ = true;
  startRoutine(StartOver());
}

gr::Routine CreditsController::StartOver() {
  co_await gr::waitRealtime(kLeaveDelay);
  findPeer<LevelChanger>(*this, "LevelChanger")->FadeToLevel(GlobalConstants::SPLASH_SCREEN);
  co_await gr::endOfFrame();
}

}  // namespace game
