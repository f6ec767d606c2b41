// ball_user_control.cpp -- reading the stick and buttons, the jump test, the push.
#include "level/ball_user_control.h"

#include "level/ball.h"
#include "level/goal.h"
#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "platform/core/engine.h"
#include "platform/input/input_registry.h"
#include "platform/physics/physics.h"
#include "presentation/level_changer.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pause_control.h"

namespace game {
namespace {

// A reading passes through only from the dead zone's edge outwards.
float applyDeadZone(float reading, float zone) {
  return (reading <= -zone || reading >= zone) ? reading : 0.0f;
}

}  // namespace

void BallUserControl::awake() {
  ball = gr::Handle<Ball>(getComponent<Ball>());
  allowJump = true;
}

void BallUserControl::start() {
  settingsController = findPeer<PauseControl>(*this, "SettingsController");
  levelChanger = findPeer<LevelChanger>(*this, "LevelChanger");
  goal = findPeer<Goal>(*this, "Goal");
}

void BallUserControl::ZeroControls() {
  hInput = 0.0f;
  vInput = 0.0f;
}

void BallUserControl::update() {
  if (!need(settingsController, *this, "a SettingsController").pauseLock) readInput();
  // While input is locked `jump` keeps the press of the last frame that read input; it
  // is tested once only, or a single press would jump the ball again in every locked
  // frame (the death zoom, a fade) while it is on the ground.
  if (jump && !jumpTested_) {
    jumpTested_ = true;
    if (CheckCanJump()) need(ball, *this, "a Ball").BallJump();
  }
}

void BallUserControl::readInput() {
  const gr::InputRegistry* input = gr::InputRegistry::of(engine());
  auto axis = [&](const char* name) { return input ? input->getAxis(name) : 0.0f; };
  auto raw = [&](const char* name) { return input ? input->getAxisRaw(name) : 0.0f; };
  auto down = [&](const char* name) { return input && input->getButtonDown(name); };

  hInput = axis("Horizontal");
  vInput = axis("Vertical");
  finalhInput = applyDeadZone(hInput, kHorizontalDeadZone);
  finalvInput = applyDeadZone(vInput, kVerticalDeadZone);
  jump = down("Jump");
  jumpTested_ = false;

  Ball& b = need(ball, *this, "a Ball");
  if (raw("Horizontal") == 0.0f) b.SlowBallx();
  if (raw("Vertical") == 0.0f) b.SlowBallz();

  if (down("Fire1") && !need(goal, *this, "a Goal").betweenLevel) loadOverlayScene(*this, GlobalConstants::PAUSE_MENU);

  const gr::Vec3 sum = finalvInput * gr::Vec3{0.0f, 0.0f, 1.0f} + finalhInput * gr::Vec3{1.0f, 0.0f, 0.0f};
  const float len = glm::length(sum);
  move = len > 0.0f ? sum / len : gr::Vec3{0.0f};
}

bool BallUserControl::CheckCanJump() {
  canJump = false;
  if (allowJump) {
    // Trigger volumes (gems, floor detectors, tips) are not ground to jump from.
    const bool grounded = gr::Physics::of(engine())
                              .raycast(transform().position(), {0.0f, -1.0f, 0.0f}, kJumpRayLength,
                                       gr::kDefaultRaycastLayers, gr::QueryTriggers::Ignore)
                              .has_value();
    canJump = grounded && !need(settingsController, *this, "a SettingsController").isPaused;
  }
  return canJump;
}

void BallUserControl::fixedUpdate() {
  if (!need(settingsController, *this, "a SettingsController").pauseLock) need(ball, *this, "a Ball").Move(move);
}

}  // namespace game
