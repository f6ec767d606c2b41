// sphere_collider.h -- a sphere of `radius` around `center`. Under a non-uniform
// scale the sphere stays round, sized by the largest scale axis.
#pragma once

#include "platform/physics/collider.h"

namespace gr {

class SphereCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;

  ShapeDescription shapeDescription() const override {
    ShapeDescription d;
    d.kind = ShapeKind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
  }
};

}  // namespace gr
