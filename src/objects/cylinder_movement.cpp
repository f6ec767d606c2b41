// cylinder_movement.cpp -- the cylinder's roll and its on-its-side check.
#include "objects/cylinder_movement.h"

#include "level/ball.h"
#include "objects/actual_angle.h"
#include "objects/bump_sounds.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "vocabulary/malformed_scene.h"

namespace game {
namespace {

// Rolls a cylinder toward the ball while it lies on its side. LocateSide runs once a frame, works
// out the rolling direction and calls Roll, while the repeating CheckHorizontal refreshes the
// isHorizontal flag that LocateSide reads.
bool near90or270(float degrees) {
  return (87.0f < degrees && degrees < 93.0f) || (267.0f < degrees && degrees < 273.0f);
}

}  // namespace

bool CylinderMovement::LiesOnItsSide(float xDegrees, float zDegrees) {
  // Wrapping first lets negative angles match: -90 becomes 270 and counts as lying down.
  return near90or270(ActualAngle::Repeat(zDegrees, 360.0f)) || near90or270(ActualAngle::Repeat(xDegrees, 360.0f));
}

void CylinderMovement::awake() {
  rigidbody = gr::Handle<gr::Rigidbody>(getComponent<gr::Rigidbody>());
  bumpsounds = gr::Handle<BumpSounds>(getComponent<BumpSounds>());
  requireInScene(rigidbody && bumpsounds, *this, "needs a Rigidbody and a BumpSounds on its object");
}

bool CylinderMovement::giant() const {
  const BumpSounds* sounds = bumpsounds.get();
  return sounds && sounds->isGiant;
}

void CylinderMovement::Roll(gr::Vec3 direction) {
  if (gr::Rigidbody* body = rigidbody.get())
    chasePush(*body, {desiredSpeed, maximumDrag, forceConstant}, direction, time().deltaTime);
}

void CylinderMovement::CheckHorizontal() {
  const gr::Vec3 angles = transform().eulerAngles();
  isHorizontal = LiesOnItsSide(angles.x, angles.z);
}

gr::Routine CylinderMovement::LocateSide(gr::Handle<Ball> ball) {
  for (;;) {
    const Ball* b = ball.get();
    // Tested again each frame, so clearing activate, losing the ball or winning ends the routine.
    if (!((activate || giant()) && b && b->isAlive && !b->win)) co_return;
    // Perpendicular to both the cylinder's long axis and the vertical, so always level: up = (1,
    // 0, 0) gives (0, 0, 1).
    const gr::Vec3 axis = glm::cross(transform().up(), gr::Vec3(0.0f, 1.0f, 0.0f));
    const gr::Vec3 offset = b->transform().position() - transform().position();
    // Normalizing a zero offset would divide by zero.
    const gr::Vec3 toBall = glm::length(offset) > 0.0f ? glm::normalize(offset) : gr::Vec3(0.0f);
    if (chaserOnGround(*this)) {
      // checking_ belongs to the component, so a restarted routine does not schedule the check a
      // second time.
      if (!checking_) {
        checking_ = true;
        invokeRepeating("CheckHorizontal", 0.0f, kCheckEvery);
      }
      if (isHorizontal) Roll(glm::dot(toBall, axis) > 0.0f ? axis : -axis);
    }
    co_await gr::endOfFrame();
  }
}

}  // namespace game
