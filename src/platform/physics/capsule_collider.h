// capsule_collider.h -- a capsule: `height` from end to end (at least twice the
// radius; shorter reads as a sphere), see axial_collider.h.
#pragma once

#include "platform/physics/axial_collider.h"

namespace gr {

class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : AxialCollider(ShapeKind::Capsule) {}
};

}  // namespace gr
