// icon_painter.cpp -- the icon as shapes in the unit square (y down), painted back to front.
#include "icon_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gr::icon {

namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The game's menu colours.
constexpr Rgba kNavyDeep = rgb(0x0a1230);
constexpr Rgba kNavy = rgb(0x14214d);
constexpr Rgba kNavyLit = rgb(0x34509e);
constexpr Rgba kGold = rgb(0xf5c542);
constexpr Rgba kGoldPale = rgb(0xffe796);
constexpr Rgba kGoldDark = rgb(0xc8901e);
constexpr Rgba kGoldDeep = rgb(0x9a6612);
constexpr Rgba kGoldEdge = rgb(0x5a3a08);

struct Point {
  float x, y;
};

// Inside a convex polygon given clockwise on screen (y down).
template <std::size_t N>
bool inside(const std::array<Point, N>& poly, Point p) {
  for (std::size_t i = 0; i < N; ++i) {
    const Point a = poly[i], b = poly[(i + 1) % N];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

// The ball: centre, radius, lit from the upper left.
constexpr Point kBallCentre{0.5f, 0.6f};
constexpr float kBallRadius = 0.38f;

Rgba ball(Point p) {
  const float dx = (p.x - kBallCentre.x) / kBallRadius, dy = (p.y - kBallCentre.y) / kBallRadius;
  const float d2 = dx * dx + dy * dy;
  if (d2 > 1.0f) return {};
  if (d2 > 0.86f) return kNavyDeep;  // outline, so the ball reads on any background
  const float nz = std::sqrt(1.0f - d2);
  const float light = std::clamp(-0.55f * dx - 0.6f * dy + 0.58f * nz, 0.0f, 1.0f);
  Rgba c = mix(kNavy, kNavyLit, light);
  const float hx = dx + 0.55f, hy = dy + 0.2f;  // the glint, clear of the gem
  if (hx * hx + hy * hy < 0.03f) c = mix(c, rgb(0xcfe0ff), 0.85f);
  return c;
}

// The gem: a crown (table and two side facets) over a pavilion of three facets, outlined.
constexpr float kTop = 0.1f, kGirdle = 0.27f, kPoint = 0.58f;
constexpr float kTableHalf = 0.12f, kGirdleHalf = 0.27f;

Rgba gem(Point p) {
  const std::array<Point, 5> outline{Point{0.5f - kTableHalf, kTop}, Point{0.5f + kTableHalf, kTop},
                                     Point{0.5f + kGirdleHalf, kGirdle}, Point{0.5f, kPoint},
                                     Point{0.5f - kGirdleHalf, kGirdle}};
  if (!inside(outline, p)) return {};
  // A thin dark edge: shrink the outline towards the gem's centre and test again.
  const Point c{0.5f, 0.3f};
  constexpr float kEdge = 0.9f;
  const Point q{c.x + (p.x - c.x) / kEdge, c.y + (p.y - c.y) / kEdge};
  if (!inside(outline, q)) return kGoldEdge;
  if (p.y < kGirdle) {
    const std::array<Point, 4> table{Point{0.5f - kTableHalf, kTop}, Point{0.5f + kTableHalf, kTop},
                                     Point{0.5f + 0.08f, kGirdle}, Point{0.5f - 0.08f, kGirdle}};
    if (inside(table, p)) return kGoldPale;
    return p.x < 0.5f ? kGold : kGoldDark;
  }
  const std::array<Point, 3> middle{Point{0.5f - 0.08f, kGirdle}, Point{0.5f + 0.08f, kGirdle}, Point{0.5f, kPoint}};
  if (inside(middle, p)) return kGold;
  return p.x < 0.5f ? kGoldDark : kGoldDeep;
}

// Painter's order: the gem over the ball.
Rgba shade(Point p) {
  const Rgba g = gem(p);
  return g.a > 0 ? g : ball(p);
}

}  // namespace

std::vector<std::uint8_t> paintIcon(int size) {
  const int grid = size <= 64 ? 8 : 4;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba sum;  // premultiplied
      for (int sy = 0; sy < grid; ++sy)
        for (int sx = 0; sx < grid; ++sx) {
          const Point p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(grid)) /
                            static_cast<float>(size),
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(grid)) /
                            static_cast<float>(size)};
          const Rgba c = shade(p);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      const float n = static_cast<float>(grid * grid);
      const float a = sum.a / n;
      const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      std::uint8_t* px =
          &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      px[0] = byte(a > 0 ? sum.r / sum.a : 0);
      px[1] = byte(a > 0 ? sum.g / sum.a : 0);
      px[2] = byte(a > 0 ? sum.b / sum.a : 0);
      px[3] = byte(a);
    }
  return out;
}

}  // namespace gr::icon
