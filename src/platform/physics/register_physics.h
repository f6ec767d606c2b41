// register_physics.h -- makes the physics components known to scene files by name:
// "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider",
// "MeshCollider". Idempotent; the app and the tests call it once before loading.
#pragma once

namespace gr {

void registerPhysicsComponents();

}  // namespace gr
