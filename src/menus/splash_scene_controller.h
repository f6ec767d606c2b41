// splash_scene_controller.h -- the home scene "Splash Screen": applies the stored
// volumes and ball skin, puts the camera on the home view, and after a delay lays the
// main menu over itself.
//
// Invariants: every start of the home scene (launch and every way home) repeats the
// whole sequence; "Main Menu" is loaded additively, so "Splash Screen" stays the
// active scene beneath every menu.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace game {

class SettingsController;

class SplashSceneController : public gr::Component {
 public:
  gr::Handle<SettingsController> settingsController;  // found when it first runs
  float duration = 2.0f;                              // seconds before "Main Menu" is shown (0 to 6)

  // The camera's fixed home view; called by name a moment after the first run, once
  // the camera of the scene has run too.
  void SetCameraLate();
  gr::Routine LoadMainMenu();

  static constexpr int kTargetFrameRate = 60;
  static constexpr float kCameraDelay = 0.01f;

 protected:
  void start() override;
};

}  // namespace game
