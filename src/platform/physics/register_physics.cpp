// register_physics.cpp -- the scene-file fields of the physics components.
//
//   {"type": "Rigidbody", "mass": 1, "drag": 0, "angularDrag": 0.05, "useGravity": true,
//    "isKinematic": false, "maxAngularVelocity": 7, "constraints": 0, "freezeRotation": false}
//   {"type": "BoxCollider", "center": [0,0,0], "size": [1,1,1], "isTrigger": false,
//    "material": {"dynamicFriction": 0.6, ...}}
//   SphereCollider: center, radius. CapsuleCollider and CylinderCollider: center,
//   radius, height, direction (0 x, 1 y, 2 z). MeshCollider: mesh (a collision mesh
//   name), convex. Every collider: isTrigger, material.
#include "platform/physics/register_physics.h"

#include "platform/core/reflection.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace gr {

namespace {

template <class T>
ComponentBuilder<T> collider(const std::string& name) {
  auto b = registerComponent<T>(name);
  b.field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
      .field("material", static_cast<PhysicsMaterial T::*>(&T::material));
  return b;
}

template <class T>
void axialCollider(const std::string& name) {
  collider<T>(name)
      .field("center", static_cast<Vec3 T::*>(&T::center))
      .field("radius", static_cast<float T::*>(&T::radius))
      .field("height", static_cast<float T::*>(&T::height))
      .field("direction", static_cast<int T::*>(&T::direction));
}

}  // namespace

void registerPhysicsComponents() {
  registerComponent<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .field("constraints", &Rigidbody::constraints)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .method("WakeUp", &Rigidbody::wakeUp)
      .method("Sleep", &Rigidbody::sleep);
  collider<BoxCollider>("BoxCollider").field("center", &BoxCollider::center).field("size", &BoxCollider::size);
  collider<SphereCollider>("SphereCollider")
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
  axialCollider<CapsuleCollider>("CapsuleCollider");
  axialCollider<CylinderCollider>("CylinderCollider");
  collider<MeshCollider>("MeshCollider").field("mesh", &MeshCollider::mesh).field("convex", &MeshCollider::convex);
}

}  // namespace gr
