// vector_shape.cpp -- distance functions and the coverage rasteriser.
#include "platform/ui/vector_shape.h"

#include <cmath>
#include <limits>

namespace gr {

namespace {

// Projects p onto the line through a and b and clamps to the ends, so points past an end measure
// to that end. A zero-length segment takes t = 0, which avoids dividing by zero and gives the
// distance to a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// The size comes from the nearest edge and the sign from an even-odd crossing count; j trails i,
// so the first pass takes the closing edge from last point to first. Fewer than three points count
// as infinitely far and paint nothing.
float polygonDistance(const std::vector<Vec2>& pts, Vec2 p) {
  if (pts.size() < 3) return std::numeric_limits<float>::max();
  float d = std::numeric_limits<float>::max();
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    d = std::min(d, segmentDistance(p, a, b));
    // Each edge crossed by a ray towards +x flips the state. The first test is false for
    // horizontal edges, so a.y - b.y is never zero in the division.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -d : d;
}

// Distance to the nearest segment less half the thickness, which is what rounds caps and joints. A
// single point becomes a dot.
float lineDistance(const VectorShape& s, Vec2 p) {
  float d = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < s.points.size(); ++i) d = std::min(d, segmentDistance(p, s.points[i - 1], s.points[i]));
  if (s.points.size() == 1) d = glm::length(p - s.points[0]);
  return d - s.thickness * 0.5f;
}

// Shrinks the box by the corner radius, measures to that, then subtracts r again. For size 100 x
// 40 at the origin with radius 10, p = (100, 20) gives q = (10, -10) and a distance of 10 + 0 - 10
// = 0, on the edge.
float roundedRectDistance(const VectorShape& s, Vec2 p) {
  const Vec2 half = s.size * 0.5f;
  const Vec2 c = s.position + half;
  const float r = std::clamp(s.radius, 0.0f, std::min(half.x, half.y));
  const Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float ringDistance(const VectorShape& s, Vec2 p) {
  const Vec2 d = p - s.centre;
  const float half = s.thickness * 0.5f;
  const float sweep = s.endDeg - s.startDeg;
  if (std::fabs(sweep) >= 360.0f) return std::fabs(glm::length(d) - s.radius) - half;
  float angle = std::atan2(d.y, d.x) * kRadToDeg;
  float rel = std::fmod(angle - s.startDeg, 360.0f);
  // fmod keeps the sign of its first argument, so this brings rel into one turn from startDeg. An
  // arc from 270 to 450 sees angle 0 as -270, then 90, which is within its sweep of 180.
  if (rel < 0) rel += 360.0f;
  if (rel <= sweep) return std::fabs(glm::length(d) - s.radius) - half;
  // Outside the arc: the distance to the nearer round cap.
  const auto cap = [&](float deg) {
    const float a = deg * kDegToRad;
    return glm::length(p - (s.centre + Vec2(std::cos(a), std::sin(a)) * s.radius)) - half;
  };
  return std::min(cap(s.startDeg), cap(s.endDeg));
}

float toSrgb(float c) {
  c = clamp01(c);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The box a shape's ink stays inside, in drawing units.
void bounds(const VectorShape& s, Vec2& lo, Vec2& hi) {
  switch (s.kind) {
    case VectorShape::Kind::Circle:
    case VectorShape::Kind::Ring: {
      const float r = s.radius + s.thickness * 0.5f;
      lo = s.centre - Vec2(r);
      hi = s.centre + Vec2(r);
      return;
    }
    case VectorShape::Kind::Rect:
      lo = s.position;
      hi = s.position + s.size;
      return;
    case VectorShape::Kind::Polygon:
    case VectorShape::Kind::Line: {
      lo = Vec2(std::numeric_limits<float>::max());
      hi = Vec2(std::numeric_limits<float>::lowest());
      for (const Vec2& p : s.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      const float pad = s.kind == VectorShape::Kind::Line ? s.thickness * 0.5f : 0.0f;
      lo -= Vec2(pad);
      hi += Vec2(pad);
      return;
    }
  }
}

}  // namespace

std::vector<Vec2> starOutline(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> out;
  points = std::max(points, 3);
  for (int i = 0; i < points * 2; ++i) {
    // Tips and valleys alternate every 180 / points degrees, starting at -90, which is up because
    // y points down. Five points give ten vertices 36 degrees apart.
    const float a = (-90.0f + 180.0f * float(i) / float(points)) * kDegToRad;
    const float r = (i % 2 == 0) ? outer : inner;
    out.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

float signedDistance(const VectorShape& s, Vec2 p) {
  switch (s.kind) {
    case VectorShape::Kind::Circle:
      return glm::length(p - s.centre) - s.radius;
    case VectorShape::Kind::Ring:
      return ringDistance(s, p);
    case VectorShape::Kind::Rect:
      return roundedRectDistance(s, p);
    case VectorShape::Kind::Polygon:
      return polygonDistance(s.points, p);
    case VectorShape::Kind::Line:
      return lineDistance(s, p);
  }
  return std::numeric_limits<float>::max();
}

void rasterize(const VectorDrawing& drawing, int width, int height, std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0);
  if (width <= 0 || height <= 0) return;
  const Vec2 unitsPerPixel = drawing.size / Vec2(float(width), float(height));
  // The coarser axis sets the scale: a 100 x 100 drawing on 200 x 50 pixels has 0.5 and 2 units
  // per pixel, so this is 0.5.
  const float pixelsPerUnit = 1.0f / std::max(unitsPerPixel.x, unitsPerPixel.y);
  std::vector<Color> image(static_cast<std::size_t>(width) * height, Color(0.0f));  // premultiplied, linear
  for (const VectorShape& s : drawing.shapes) {
    // Only the pixels near the shape can change.
    Vec2 lo(0.0f), hi(drawing.size);
    bounds(s, lo, hi);
    const int x0 = std::max(0, int(std::floor(lo.x / unitsPerPixel.x)) - 2);
    const int y0 = std::max(0, int(std::floor(lo.y / unitsPerPixel.y)) - 2);
    const int x1 = std::min(width, int(std::ceil(hi.x / unitsPerPixel.x)) + 2);
    const int y1 = std::min(height, int(std::ceil(hi.y / unitsPerPixel.y)) + 2);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Vec2 p = (Vec2(float(x), float(y)) + 0.5f) * unitsPerPixel;
        // The edge ramp is one pixel wide and centred on the outline: distance 0 gives 0.5, half a
        // pixel inside gives 1 and half a pixel outside gives 0.
        const float coverage = clamp01(0.5f - signedDistance(s, p) * pixelsPerUnit);
        if (coverage <= 0.0f) continue;
        Color& dst = image[std::size_t(y) * width + x];
        if (s.erase) {
          // Scaling all four premultiplied channels lowers the opacity but keeps the hue; the
          // eraser's own colour and alpha play no part.
          dst *= 1.0f - coverage;
          continue;
        }
        const float a = s.color.a * coverage;
        const Color src(Vec3(s.color) * a, a);
        dst = src + dst * (1.0f - a);
      }
    }
  }
  for (std::size_t i = 0; i < image.size(); ++i) {
    const Color c = image[i];
    const float a = clamp01(c.a);
    // Divides the alpha back out before the sRGB curve, since that curve is not linear; fully
    // transparent pixels become black instead of dividing by zero. Alpha itself is stored without
    // the curve.
    const Vec3 straight = a > 0.0f ? Vec3(c) / a : Vec3(0.0f);
    rgba[i * 4 + 0] = std::uint8_t(std::lround(toSrgb(straight.r) * 255.0f));
    rgba[i * 4 + 1] = std::uint8_t(std::lround(toSrgb(straight.g) * 255.0f));
    rgba[i * 4 + 2] = std::uint8_t(std::lround(toSrgb(straight.b) * 255.0f));
    rgba[i * 4 + 3] = std::uint8_t(std::lround(a * 255.0f));
  }
}

}  // namespace gr
