// cylinder_collider.h -- a flat-ended cylinder, see axial_collider.h. The defaults fit
// the generated "cylinder" mesh (1 wide, 2 tall).
#pragma once

#include "platform/physics/axial_collider.h"

namespace gr {

class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : AxialCollider(ShapeKind::Cylinder) {}
};

}  // namespace gr
