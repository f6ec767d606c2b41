// splash_logo_scene_controller.cpp -- from the logo card to the home scene.
#include "menus/splash_logo_scene_controller.h"

#include "platform/core/engine.h"
#include "vocabulary/global_constants.h"

namespace game {

void SplashLogoSceneController::start() {
  // Read ahead while the logo shows: the home scene's programs are ready when it opens.
  engine().scenes().prepareScene(GlobalConstants::SPLASH_SCREEN);
  startRoutine(LoadSplashScene());
}

gr::Routine SplashLogoSceneController::LoadSplashScene() {
  co_await gr::waitSeconds(duration);
  engine().scenes().loadSceneAsync(GlobalConstants::SPLASH_SCREEN);
}

}  // namespace game
