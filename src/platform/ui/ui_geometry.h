// ui_geometry.h -- screen rectangles and the scale-and-offset frames of the UI layout.
//
// Layout works in canvas units with y up (as anchors and offsets are written in
// scene data: (0,0) is the bottom-left); what leaves the layout is in screen pixels
// with y down, the space of pointer events and of the 2D canvas.
#pragma once

#include "platform/core/math.h"

namespace gr {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, pixels
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
};

// canvas point = offset + scale * local point
struct UiFrame {
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};
  Vec2 apply(Vec2 p) const { return offset + scale * p; }
  UiFrame then(Vec2 translate, Vec2 s) const { return {scale * s, offset + scale * translate}; }
};

}  // namespace gr
