// sphere_movement.h -- the sphere chaser's movement: while active, alive and on the
// ground it pushes itself straight at the ball (in all three axes).
//
// Invariant: the chase routine ends by itself at the first step at which the chaser is
// inactive, the ball is dead or the level is won; nothing is pushed in the air.
#pragma once

#include "objects/chase_push.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace gr {
class Rigidbody;
}

namespace game {

class Ball;

class SphereMovement : public gr::Component {
 public:
  float desiredSpeed = 10.0f;  // the push fades to zero at this speed
  float maximumDrag = 0.5f;    // drag while not pushing
  float forceConstant = 10.0f;
  gr::Handle<gr::Rigidbody> rigidbody;
  bool activate = false;

  void Move(gr::Vec3 direction);
  gr::Routine ChasePlayer(gr::Handle<Ball> ball);
  void LostPlayer() { activate = false; }

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game
