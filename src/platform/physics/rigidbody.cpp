// rigidbody.cpp -- a rigid body's own state between physics steps.
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/explosion.h"
#include "platform/physics/physics_world.h"

namespace gr {

void Rigidbody::onEnable() {
  if (Physics* p = Physics::find(engine())) p->world().bodyEnabled(*this);
}

void Rigidbody::onDisable() {
  // An id of 0 means no world holds a record of this body, so there is nothing to take out.
  if (link_.id == 0) return;
  if (Physics* p = Physics::find(engine())) p->world().bodyDisabled(*this);
}

// Gives 1 for a free axis and 0 for a frozen one, to be multiplied into velocities: constraints 10
// (bits 2 and 8) gives (0, 1, 0).
Vec3 Rigidbody::linearFactor() const {
  return Vec3((constraints & kFreezePositionX) ? 0.0f : 1.0f, (constraints & kFreezePositionY) ? 0.0f : 1.0f,
              (constraints & kFreezePositionZ) ? 0.0f : 1.0f);
}

Vec3 Rigidbody::angularFactor() const {
  const int c = constraints | (freezeRotation ? kFreezeRotation : 0);
  return Vec3((c & kFreezeRotationX) ? 0.0f : 1.0f, (c & kFreezeRotationY) ? 0.0f : 1.0f,
              (c & kFreezeRotationZ) ? 0.0f : 1.0f);
}

// Scales the whole vector so that the spin axis is kept: (0, 14, 0) with a maximum of 7 becomes
// (0, 7, 0). A negative maximum turns the cap off.
void Rigidbody::clampSpin() {
  const float len = glm::length(angularVelocity_);
  if (maxAngularVelocity >= 0.0f && len > maxAngularVelocity && len > 0.0f)
    angularVelocity_ *= maxAngularVelocity / len;
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  clampSpin();
  velocitySet_ = true;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      // Applied at once: an impulse of 10 on a mass of 2 adds 5. velocitySet_ makes prepareBodies
      // pass the result on to Bullet.
      velocity_ += force / effectiveMass() * linearFactor();
      velocitySet_ = true;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force * linearFactor();
      velocitySet_ = true;
      break;
  }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
  addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      // Kept until prepareBodies, where Bullet turns it into spin with the body's inertia;
      // angularVelocity() does not show it before then.
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocity_ += torque * angularFactor();
      clampSpin();
      velocitySet_ = true;
      break;
  }
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  const Vec3 f = explosionForce(force, centre, radius, upwardsModifier, worldCenterOfMass());
  if (f != Vec3(0.0f)) addForce(f, mode);
}

Vec3 Rigidbody::position() const {
  return transform().position();
}
Quat Rigidbody::rotation() const {
  return transform().rotation();
}
Vec3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * localCenterOfMass_;
}

// A kinematic target waits for prepareBodies, and a second call before the step replaces the
// first. For a dynamic body the transform's new version makes detectChanges treat the move as a
// teleport.
void Rigidbody::movePosition(Vec3 p) {
  if (isKinematic)
    targetPosition_ = p;
  else
    transform().setPosition(p);
}

void Rigidbody::moveRotation(Quat q) {
  if (isKinematic)
    targetRotation_ = q;
  else
    transform().setRotation(q);
}

void Rigidbody::wakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
  sleeping_ = false;
}

// The later of wakeUp and sleep wins, as each clears the other's request. After sleep(),
// isSleeping() turns true only in readBack, once prepareBodies has acted on the request.
void Rigidbody::sleep() {
  sleepRequested_ = true;
  wakeRequested_ = false;
}

}  // namespace gr
