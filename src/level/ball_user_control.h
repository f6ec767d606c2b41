// ball_user_control.h -- the player's input on the ball: stick axes through dead
// zones into a move direction, idle drag, the pause button and the jump test.
//
// Invariants: `move` is a horizontal unit vector or zero (the stick's deflection beyond
// the dead zone never scales the push); while the settings controller's `pauseLock` is
// set nothing is read, no drag is applied and no push is given. `allowJump` goes from
// true to false once, when the level is won.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace gr {
class TouchJoystick;
}

namespace game {

class Ball;
class Goal;
class LevelChanger;
class PauseControl;

class BallUserControl : public gr::Component {
 public:
  gr::Handle<Ball> ball;
  gr::Vec3 move{0.0f};
  gr::Vec3 camForward{0.0f};  // nothing reads it
  bool jump = false;          // "Jump" went down in the last frame that read input
  bool canJump = false;       // result of the last jump test
  bool allowJump = true;
  gr::Handle<gr::TouchJoystick> joystick;  // the on-screen joystick; nothing reads it
  float hInput = 0.0f;
  float vInput = 0.0f;
  float finalhInput = 0.0f;
  float finalvInput = 0.0f;
  gr::Handle<PauseControl> settingsController;
  gr::Handle<LevelChanger> levelChanger;  // nothing reads it
  gr::Handle<Goal> goal;

  // Readings inside (-zone, zone) count as 0; the two axes have different zones.
  static constexpr float kHorizontalDeadZone = 0.4f;
  static constexpr float kVerticalDeadZone = 0.5f;
  // Length of the downward ray from the ball's centre that must hit ground to jump.
  static constexpr float kJumpRayLength = 0.6f;

  bool CanJump() const { return canJump; }
  void CanJump(bool value) { canJump = value; }
  bool Jump() const { return jump; }
  void Jump(bool value) { jump = value; }
  void ZeroControls();
  bool CheckCanJump();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void readInput();
  bool jumpTested_ = false;  // the press in `jump` has had its jump test
};

}  // namespace game
