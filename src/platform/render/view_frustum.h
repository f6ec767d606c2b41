// view_frustum.h -- the six planes of a view-projection, for telling whether a sphere
// can show in the picture at all.
//
// Invariant: the planes point inwards and are normalised, so a plane's value at a point
// is its distance in world units; a sphere is out only when wholly behind one plane.
#pragma once

#include "platform/core/math.h"

namespace gr {

struct ViewFrustum {
  Vec4 planes[6];
  explicit ViewFrustum(const Mat4& viewProj) {  // Gribb and Hartmann's extraction
    const Mat4 t = glm::transpose(viewProj);
    const Vec4 r0 = t[0], r1 = t[1], r2 = t[2], r3 = t[3];
    const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) planes[i] = p[i] / glm::length(Vec3(p[i]));
  }
  bool touches(Vec3 centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace gr
