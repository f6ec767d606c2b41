// cylinder_collider.h -- a flat-ended cylinder around `center`: `height` along the
// axis `direction` (0 x, 1 y, 2 z), `radius` across it. The defaults fit the
// generated "cylinder" mesh (1 wide, 2 tall). Scaling works as for the capsule.
#pragma once

#include "platform/physics/collider.h"

namespace gr {

class CylinderCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeDescription shapeDescription() const override {
    ShapeDescription d;
    d.kind = ShapeKind::Cylinder;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
  }
};

}  // namespace gr
