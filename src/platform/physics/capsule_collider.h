// capsule_collider.h -- a capsule around `center`: `height` from end to end (at least
// twice the radius; shorter reads as a sphere) along the axis `direction` (0 x, 1 y,
// 2 z). The scale along the axis scales the height; the larger of the other two
// scales the radius.
#pragma once

#include "platform/physics/collider.h"

namespace gr {

class CapsuleCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeDescription shapeDescription() const override {
    ShapeDescription d;
    d.kind = ShapeKind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
  }
};

}  // namespace gr
