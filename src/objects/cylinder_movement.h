// cylinder_movement.h -- the cylinder chaser's movement: it only rolls, and only while
// it lies on its side, sideways along its rolling direction toward the ball. A giant
// cylinder (its BumpSounds marked isGiant) keeps rolling whether active or not.
//
// Invariants: an upright cylinder is never pushed; `isHorizontal` holds while the
// cylinder is within 3 degrees (exclusive) of 90 or 270 about its x or z axis, checked
// once a second from its first step on the ground.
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
class BumpSounds;

class CylinderMovement : public gr::Component {
 public:
  float desiredSpeed = 0.0f;
  float maximumDrag = 0.0f;
  float forceConstant = 0.0f;
  gr::Handle<gr::Rigidbody> rigidbody;
  gr::Handle<BumpSounds> bumpsounds;
  bool activate = false;
  bool isHorizontal = false;

  static constexpr float kCheckEvery = 1.0f;

  void Roll(gr::Vec3 direction);
  gr::Routine LocateSide(gr::Handle<Ball> ball);
  void CheckHorizontal();

  // Whether Euler angles x and z (degrees, any turn) put a cylinder on its side.
  static bool LiesOnItsSide(float xDegrees, float zDegrees);

 protected:
  void awake() override;

 private:
  bool giant() const;
  bool checking_ = false;  // CheckHorizontal is scheduled
};

}  // namespace game
