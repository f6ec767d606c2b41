// bounds.cpp -- box tests.
#include "platform/physics/bounds.h"

namespace gr {

// Tests and grows boxes axis by axis with inclusive limits, so a point on a face is contained and
// boxes that merely touch intersect.
bool Bounds::contains(Vec3 p) const {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

bool Bounds::intersects(const Bounds& o) const {
  return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
         max.z >= o.min.z;
}

// Growing an all-zero box keeps the origin inside: adding (2, 2, 2) gives a box from 0 to 2.
void Bounds::encapsulate(Vec3 p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& o) {
  min = glm::min(min, o.min);
  max = glm::max(max, o.max);
}

}  // namespace gr
