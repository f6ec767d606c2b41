// axial_collider.h -- what capsules and cylinders share: a shape around `center`,
// `height` along the axis `direction` (0 x, 1 y, 2 z) and `radius` across it. The
// scale along the axis scales the height; the larger of the other two the radius.
#pragma once

#include "platform/physics/collider.h"

namespace gr {

class AxialCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeDescription shapeDescription() const override {
    ShapeDescription d;
    d.kind = kind_;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
  }

 protected:
  explicit AxialCollider(ShapeKind kind) : kind_(kind) {}

 private:
  ShapeKind kind_;
};

}  // namespace gr
