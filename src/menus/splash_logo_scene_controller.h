// splash_logo_scene_controller.h -- the start-up scene's one job: show the logo card
// for a moment, then hand over to the home scene "Splash Screen".
//
// Invariant: the hand-over is a replacing background load, started once, after
// `duration` seconds of game time from the component's first run.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace game {

class SplashLogoSceneController : public gr::Component {
 public:
  float duration = 1.0f;  // seconds the start-up scene stays (0 to 6)

  gr::Routine LoadSplashScene();

 protected:
  void start() override;
};

}  // namespace game
