// box_collider.h -- a box of `size` around `center`, in the object's own space.
#pragma once

#include "platform/physics/collider.h"

namespace gr {

class BoxCollider : public Collider {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  ShapeDescription shapeDescription() const override {
    ShapeDescription d;
    d.kind = ShapeKind::Box;
    d.center = center;
    d.size = size;
    return d;
  }
};

}  // namespace gr
