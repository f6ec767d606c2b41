// vector_shape.h -- small vector drawings (icons, sprites) and their rasteriser.
//
// A drawing is a list of shapes in its own units (y down, like a picture), painted in
// order over a transparent background. The rasteriser measures each pixel's distance
// to the shape's edge, so edges are anti-aliased at whatever pixel size the drawing
// is rasterised for: icons stay crisp from a phone to a 4K screen. Output pixels are
// straight-alpha RGBA in sRGB, as the 2D canvas expects of images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gr {

struct VectorShape {
  enum class Kind { Circle, Ring, Rect, Polygon, Line };
  Kind kind = Kind::Circle;
  Color color{1.0f};   // linear
  bool erase = false;  // cuts the shape out of what is below instead of painting
  // Circle and Ring: centre and radius; Ring: thickness and the arc from startDeg to
  // endDeg (0 = +x, 90 = down), round caps when the arc is not closed.
  Vec2 centre{0.0f};
  float radius = 0.0f;
  float thickness = 0.0f;
  float startDeg = 0.0f;
  float endDeg = 360.0f;
  // Rect: corner and size, rounded by `radius`.
  Vec2 position{0.0f};
  Vec2 size{0.0f};
  // Polygon: the outline; Line: a polyline of `thickness` with round caps.
  std::vector<Vec2> points;
};

struct VectorDrawing {
  Vec2 size{100.0f, 100.0f};
  std::vector<VectorShape> shapes;
};

// A regular star's outline: `points` tips at `outer`, valleys at `inner`, one tip up.
std::vector<Vec2> starOutline(Vec2 centre, float outer, float inner, int points);

// Paints the drawing stretched over a width x height pixel image (rgba resized to fit).
void rasterize(const VectorDrawing& drawing, int width, int height, std::vector<std::uint8_t>& rgba);

// Signed distance from p to the shape's edge, in drawing units (negative inside).
float signedDistance(const VectorShape& shape, Vec2 p);

}  // namespace gr
