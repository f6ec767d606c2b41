// splash_scene_controller.cpp -- the home scene's start-up sequence.
#include "menus/splash_scene_controller.h"

#include "level/camera_controller.h"
#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "menus/settings_controller.h"
#include "vocabulary/global_constants.h"

namespace game {

void SplashSceneController::start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  settingsController = findPeer<SettingsController>(*this, "SettingsController");
  settingsController->OnGameStart();
  // Read ahead during the wait: the menu opens at once, on a parse made meanwhile.
  engine().scenes().prepareScene(GlobalConstants::MAIN_MENU);
  startRoutine(LoadMainMenu());
  invoke("SetCameraLate", kCameraDelay);
}

void SplashSceneController::SetCameraLate() {
  findPeer<CameraController>(*this, "CameraController")->SetUpCamera(nullptr, false);
}

gr::Routine SplashSceneController::LoadMainMenu() {
  co_await gr::waitSeconds(duration);
  loadOverlayScene(*this, GlobalConstants::MAIN_MENU);
}

}  // namespace game
