// rigidbody.h -- puts an object (and the colliders on it and below it) under the
// physics simulation.
//
// A dynamic body moves under gravity, forces and contacts, and the world writes its
// pose back to the object's transform after every step. A kinematic body does not
// react: code moves it (through its transform, or smoothly with movePosition) and it
// pushes dynamic bodies. Setting the transform of a dynamic body teleports it: its
// velocity and spin are kept.
//
// Drag: each physics step of length dt multiplies the velocity by 1 / (1 + drag * dt)
// (and the spin likewise with angularDrag), so drag 0 keeps speed and larger values
// slow the body smoothly. The spin is capped at maxAngularVelocity (rad/s) after every
// change and every step.
//
// Velocity changes (impulses, velocity sets) show in velocity() at once; continuous
// forces act over the next step and are then cleared. With no physics world (an
// engine without the physics subsystem) the body keeps its values but never moves.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/physics_link.h"

namespace gr {

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;  // kilograms; values below 1e-7 count as 1e-7
  float drag = 0.0f;  // linear drag, see above
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  float maxAngularVelocity = 7.0f;
  int constraints = kFreezeNone;  // RigidbodyConstraints bits
  bool freezeRotation = false;    // same as the three rotation bits

  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 w);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);  // in the body's own axes
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push from `centre` towards the body's centre of mass, `force` strong at the
  // centre and falling linearly to 0 at `radius` (none at or beyond it); with radius 0
  // the full force applies at any distance. The push comes from `upwardsModifier`
  // below the centre, which lifts bodies beside it. Continuous by default: it acts for
  // one step.
  void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // The object's pose (the world writes it after every step).
  Vec3 position() const;
  Quat rotation() const;
  // Where the solid colliders' centre of mass is, in world space.
  Vec3 worldCenterOfMass() const;
  // Kinematic bodies: move there during the next step, pushing what is in the way.
  // Dynamic bodies: the same as setting the transform (a teleport).
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);

  bool isSleeping() const { return sleeping_; }
  void wakeUp();
  void sleep();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  float effectiveMass() const { return mass < 1e-7f ? 1e-7f : mass; }
  Vec3 linearFactor() const;
  Vec3 angularFactor() const;
  void clampSpin();

  PhysicsLink link_;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  // Continuous pushes for the next step.
  Vec3 force_{0.0f};
  Vec3 acceleration_{0.0f};
  Vec3 torque_{0.0f};
  Vec3 angularAcceleration_{0.0f};
  Vec3 angularImpulse_{0.0f};  // needs the inertia the world knows
  bool velocitySet_ = false;   // the world must take velocity_ / angularVelocity_
  bool wakeRequested_ = false;
  bool sleepRequested_ = false;
  bool sleeping_ = false;
  Vec3 localCenterOfMass_{0.0f};
  std::optional<Vec3> targetPosition_;
  std::optional<Quat> targetRotation_;
};

}  // namespace gr
