// contact.h -- what a contact callback tells a component about the other party.
//
// Filled in by the physics subsystem after each step; the pointers are valid for the
// duration of the callback only.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace gr {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider towards this one
  float separation = 0.0f;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's rigid body object, or its own object
  Rigidbody* rigidbody = nullptr;    // the other rigid body, if any
  Vec3 relativeVelocity{0.0f};       // other minus this, measured before the step that made contact
  std::vector<ContactPoint> contacts;
};

}  // namespace gr
