// level_components.cpp -- every component of the level-play folder, with its scene
// fields and the operations called by name (scheduling, buttons, animation events).
#include "level/level_components.h"

#include "level/ball.h"
#include "level/ball_user_control.h"
#include "level/camera_controller.h"
#include "level/collect.h"
#include "level/gem_counter.h"
#include "level/goal.h"
#include "level/helper_mode.h"
#include "level/level_clock.h"
#include "level/level_kit_components.h"
#include "level/plane_detector.h"
#include "platform/core/reflection.h"
#include "platform/input/touch_joystick.h"

namespace game {
namespace {

// Ties the names used in scene files and in calls by name to C++ members, through member pointers.
// Each helper covers one component or a few small ones, and registerLevelComponents runs them all
// after the level kit's own registration. The quoted name is what content refers to: a C++ member
// can be renamed freely while its string stays, but a changed string no longer matches the scenes
// that use it.
void registerBall() {
  gr::registerComponent<Ball>("Ball")
      .field("jumpPower", &Ball::jumpPower)
      .field("desiredSpeed", &Ball::desiredSpeed)
      .field("forceConstant", &Ball::forceConstant)
      .field("deathParticle", &Ball::deathParticle)
      .field("xVelocityDrag", &Ball::xVelocityDrag)
      .field("zVelocityDrag", &Ball::zVelocityDrag)
      .field("jumpClips", &Ball::jumpClips)
      .field("teleClip", &Ball::teleClip)
      .method("SlowBallx", &Ball::SlowBallx)
      .method("SlowBallz", &Ball::SlowBallz)
      .method("BallJump", &Ball::BallJump)
      .method("PlayJumpClip", &Ball::PlayJumpClip)
      .method("DetectPlanes", &Ball::DetectPlanes)
      .method("CollectGem", &Ball::CollectGem)
      .method("CollectGoldGem", &Ball::CollectGoldGem)
      .method("GoldGemCollection", &Ball::GoldGemCollection)
      .method("StartDeath", &Ball::StartDeath)
      .method("KillPlayer", &Ball::KillPlayer)
      .method("WinGame", &Ball::WinGame)
      .method("ExplodeBlockPrizeCollect", &Ball::ExplodeBlockPrizeCollect);
}

void registerBallUserControl() {
  gr::registerComponent<BallUserControl>("BallUserControl")
      .field("allowJump", &BallUserControl::allowJump)
      .field("joystick", &BallUserControl::joystick)
      .method("ZeroControls", &BallUserControl::ZeroControls);
}

// Scenes set the effect templates and the difficulty flags. The live copies, the peer handles and
// betweenLevel are run-time state and are not offered as fields. The level-change routines are not
// callable by name either; PlaneDetector, for one, starts HardRestartGame directly in C++.
void registerGoal() {
  gr::registerComponent<Goal>("Goal")
      .field("fireworks", &Goal::fireworks)
      .field("winParticle", &Goal::winParticle)
      .field("currentParticle", &Goal::currentParticle)
      .field("isHardLevel", &Goal::isHardLevel)
      .field("isEasyLevel", &Goal::isEasyLevel)
      .method("SetWinParticle", &Goal::SetWinParticle)
      .method("CompleteLevel", &Goal::CompleteLevel)
      .method("ShowVideoOrDisplayAd", &Goal::ShowVideoOrDisplayAd);
}

void registerGems() {
  gr::registerComponent<Collect>("Collect").field("goldParticle", &Collect::goldParticle);
  // The timer and the label are not fields because LevelClock looks them up in its start; a scene
  // only chooses whether the gold time is shown.
  gr::registerComponent<LevelClock>("LevelClock").field("showGoldTime", &LevelClock::showGoldTime);
  gr::registerComponent<GemCounter>("GemCounter")
      .method("SetGemCounter", &GemCounter::SetGemCounter)
      .method("ChangeCounter", &GemCounter::ChangeCounter);
}

void registerCameraController() {
  gr::registerComponent<CameraController>("CameraController")
      .field("cameraTarget", &CameraController::cameraTarget)
      .field("offset", &CameraController::offset)
      .field("speed", &CameraController::speed)
      .field("activeGame", &CameraController::activeGame)
      .method("ZoomCamera", &CameraController::ZoomCamera);
}

// isBottom is the one choice a scene makes: it marks the plane that catches falls. The renderers,
// the ball and its capsule are found in PlaneDetector's start.
void registerPlaneDetector() {
  gr::registerComponent<PlaneDetector>("PlaneDetector").field("isBottom", &PlaneDetector::isBottom);
}

// helped is left out of the fields because it records what happened in a run and is worked out by
// Refresh, which can be called by name once the stored setting has changed.
void registerHelperMode() {
  gr::registerComponent<HelperMode>("HelperMode")
      .field("guideArrow", &HelperMode::guideArrow)
      .method("Refresh", &HelperMode::Refresh);
}

}  // namespace

// The helpers above are local to this file, so a new component's helper has to be called here or
// its type stays unknown to scenes.
void registerLevelComponents() {
  registerLevelKitComponents();
  registerBall();
  registerBallUserControl();
  registerGoal();
  registerGems();
  registerCameraController();
  registerPlaneDetector();
  registerHelperMode();
}

}  // namespace game
