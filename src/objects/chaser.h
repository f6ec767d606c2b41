// chaser.h -- a block with a power core that hunts the ball, through exactly one of
// SphereMovement or CylinderMovement on the same object. The chase zone
// (BallChaserTrigger) switches it on and off, unless it is always active; an
// always-active cylinder also shakes the camera continuously.
//
// Invariant: switching on starts a chase routine only when the movement was inactive;
// switching off only clears the movement's flag, and the routine ends at its next step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class Ball;
class SphereMovement;
class CylinderMovement;

class Chaser : public gr::Component {
 public:
  gr::Handle<gr::GameObject> player;
  bool isSphere = false;
  bool isAlwaysActive = false;
  gr::Handle<SphereMovement> sphereMovement;
  gr::Handle<CylinderMovement> cylinderMovement;
  gr::Handle<Ball> ball;

  void ActivateChaser();
  void DeactivateChaser();

 protected:
  void start() override;
};

}  // namespace game
