// bounds.h -- an axis-aligned box in world space (a collider's bounding box).
//
// Invariant: min <= max on every axis for a non-empty box; the empty box (a disabled
// collider's) is all zeros.
#pragma once

#include "platform/core/math.h"

namespace gr {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(Vec3 p) const;
  bool intersects(const Bounds& other) const;
  void encapsulate(Vec3 p);
  void encapsulate(const Bounds& other);
};

}  // namespace gr
