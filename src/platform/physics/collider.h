// collider.h -- the base of every collision shape on an object.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it in the
// hierarchy and moves with that body (a compound shape); without one it is static.
// A trigger collider does not push anything: it reports trigger enter and leave
// instead. Colliders can be enabled and disabled at any time; switching one off, or
// deactivating or destroying its object, ends its contacts with leave events after the
// next physics step. Size fields are in the object's own space: its world scale
// applies on top.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"
#include "platform/physics/physics_link.h"
#include "platform/physics/physics_material.h"

namespace gr {

class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, ConvexMesh, TriangleMesh };

// What a collider asks the physics world to build, before the object's scale.
struct ShapeDescription {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};      // box
  float radius = 0.5f;  // sphere, capsule, cylinder
  float height = 2.0f;  // capsule (end to end), cylinder
  int direction = 1;    // capsule and cylinder axis: 0 x, 1 y, 2 z
  std::string mesh;     // mesh shapes: a collision mesh name

  bool operator==(const ShapeDescription&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  PhysicsMaterial material;

  // The world box around the shape as it is now; empty (zeros) when the collider is
  // not enabled on an active object.
  Bounds bounds() const;
  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  virtual ShapeDescription shapeDescription() const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsLink link_;
};

}  // namespace gr
