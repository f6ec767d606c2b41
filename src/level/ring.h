// ring.h -- a round floor with a hole (a ring, donut, track round a void) sized in world
// units: its outer radius, with a rim of another look along both its edges.
//
// The object's position is the centre of the ring's top; `radius` its outer edge. The
// ring's shape is the built-in "ring" mesh: its hole's edge is kHoleRatio of the outer
// edge, so the lane is `radius` * (1 - kHoleRatio) wide. When it wakes the ring scales
// itself and fits its "Outer Trim" and "Inner Trim" children `trim` past each edge,
// `trimDrop` below the top; nothing in a level file repeats those numbers.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class Ring : public gr::Component {
 public:
  static constexpr float kHoleRatio = 0.7f;  // the "ring" mesh's inner edge over its outer

  float radius = 10.0f;      // outer edge
  float trim = 0.5f;         // rim width past each edge
  float trimDrop = 0.14f;    // how far the rims sit under the top
  std::string material;      // the top's look; empty keeps the template's
  std::string trimMaterial;  // the rims' look; empty keeps the template's

  float innerRadius() const { return radius * kHoleRatio; }
  float width() const { return radius - innerRadius(); }
  // Halfway between the edges: where a lane's centre line runs.
  float laneRadius() const { return 0.5f * (radius + innerRadius()); }

 protected:
  void awake() override;
};

}  // namespace game
