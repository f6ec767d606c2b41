// ui_icons.cpp -- the built-in icons, drawn white in a 100 x 100 box.
#include "platform/ui/ui_icons.h"

#include <map>

namespace gr {

namespace {

using K = VectorShape::Kind;

// Takes the outline by value and moves it into the shape, so callers can pass a temporary list
// without a copy.
VectorShape polygon(std::vector<Vec2> pts) {
  VectorShape s;
  s.kind = K::Polygon;
  s.points = std::move(pts);
  return s;
}

VectorShape line(std::vector<Vec2> pts, float thickness) {
  VectorShape s;
  s.kind = K::Line;
  s.points = std::move(pts);
  s.thickness = thickness;
  return s;
}

VectorShape rect(Vec2 pos, Vec2 size, float radius) {
  VectorShape s;
  s.kind = K::Rect;
  s.position = pos;
  s.size = size;
  s.radius = radius;
  return s;
}

VectorShape circle(Vec2 c, float r) {
  VectorShape s;
  s.kind = K::Circle;
  s.centre = c;
  s.radius = r;
  return s;
}

// Angles are in degrees from the right, clockwise on screen since y points down: 180 to 360 is the
// upper half, as in the lock's shackle, and 90 to 270 the left half, as in the trophy's left
// handle.
VectorShape arc(Vec2 c, float r, float thickness, float from, float to) {
  VectorShape s;
  s.kind = K::Ring;
  s.centre = c;
  s.radius = r;
  s.thickness = thickness;
  s.startDeg = from;
  s.endDeg = to;
  return s;
}

// A block arrow pointing up, turned by quarter turns.
std::vector<Vec2> arrow(int quarterTurns) {
  // Each turn maps (x, y) to (100 - y, x) about the box's centre: the tip (50, 14) goes to (86,
  // 50), then (50, 86), then (14, 50), which gives right, down and left.
  std::vector<Vec2> pts = {{50, 14}, {86, 52}, {63, 52}, {63, 86}, {37, 86}, {37, 52}, {14, 52}};
  for (auto& p : pts)
    for (int i = 0; i < quarterTurns; ++i) p = Vec2(100.0f - p.y, p.x);  // clockwise on screen
  return pts;
}

VectorDrawing drawing(std::vector<VectorShape> shapes) {
  return VectorDrawing{{100, 100}, std::move(shapes)};
}

const std::map<UiIcon, VectorDrawing>& table() {
  // Built on the first call and kept until the program ends, so the references iconDrawing returns
  // stay valid.
  static const std::map<UiIcon, VectorDrawing> icons = [] {
    std::map<UiIcon, VectorDrawing> m;
    m[UiIcon::Star] = drawing({polygon(starOutline({50, 53}, 46, 19, 5))});
    m[UiIcon::Pause] = drawing({rect({26, 20}, {17, 60}, 5), rect({57, 20}, {17, 60}, 5)});
    m[UiIcon::Play] = drawing({polygon({{30, 18}, {30, 82}, {82, 50}})});
    m[UiIcon::ArrowUp] = drawing({polygon(arrow(0))});
    m[UiIcon::ArrowRight] = drawing({polygon(arrow(1))});
    m[UiIcon::ArrowDown] = drawing({polygon(arrow(2))});
    m[UiIcon::ArrowLeft] = drawing({polygon(arrow(3))});
    m[UiIcon::Check] = drawing({line({{20, 52}, {41, 73}, {81, 29}}, 13)});
    m[UiIcon::Cross] = drawing({line({{25, 25}, {75, 75}}, 13), line({{75, 25}, {25, 75}}, 13)});
    // The two short lines carry the half ring's ends, at x = 50 - 17 and 50 + 17, down to y = 50,
    // inside the body that starts at y = 46, so no gap shows.
    m[UiIcon::Lock] = drawing({arc({50, 42}, 17, 9, 180, 360), line({{33, 42}, {33, 50}}, 9),
                               line({{67, 42}, {67, 50}}, 9), rect({22, 46}, {56, 42}, 8)});
    // The door follows the house it is cut from, and its lower edge, 60 + 26 = 86, meets the
    // house's base.
    m[UiIcon::Home] = drawing({polygon({{50, 14}, {90, 50}, {78, 50}, {78, 86}, {22, 86}, {22, 50}, {10, 50}}), [] {
                                 VectorShape door = rect({42, 60}, {16, 26}, 3);
                                 door.erase = true;
                                 return door;
                               }()});
    // The ring sweeps 290 degrees and leaves a 70-degree gap; the triangle covers its start at -40
    // degrees, near (73, 33), as the arrowhead.
    m[UiIcon::Restart] = drawing({arc({50, 52}, 30, 11, -40, 250), polygon({{78, 10}, {84, 44}, {52, 34}})});
    m[UiIcon::Gear] = [] {
      VectorDrawing d = drawing({});
      std::vector<Vec2> teeth;
      for (int i = 0; i < 32; ++i) {
        const float a = (float(i) / 32.0f) * 2.0f * kPi;
        // Of every four points two lie at radius 44 and two at 34, so the 32 points make eight
        // teeth with flat tops and flat gaps.
        const float r = (i % 4 < 2) ? 44.0f : 34.0f;
        teeth.push_back(Vec2(50, 50) + Vec2(std::cos(a), std::sin(a)) * r);
      }
      d.shapes.push_back(polygon(teeth));
      VectorShape hole = circle({50, 50}, 14);
      hole.erase = true;
      d.shapes.push_back(hole);
      return d;
    }();
    m[UiIcon::Menu] = drawing({rect({18, 22}, {64, 11}, 5), rect({18, 45}, {64, 11}, 5), rect({18, 68}, {64, 11}, 5)});
    m[UiIcon::Trophy] =
        drawing({polygon({{26, 14}, {74, 14}, {70, 44}, {58, 58}, {42, 58}, {30, 44}}), arc({26, 30}, 12, 7, 90, 270),
                 arc({74, 30}, 12, 7, -90, 90), rect({44, 56}, {12, 16}, 2), rect({30, 72}, {40, 12}, 4)});
    // Each stem stands 11 right of its note head's centre, less than the head's radius of 13, so
    // the line and the heads join.
    m[UiIcon::Music] =
        drawing({circle({34, 72}, 13), circle({72, 64}, 13), line({{45, 72}, {45, 22}, {83, 14}, {83, 64}}, 8)});
    return m;
  }();
  return icons;
}

struct IconName {
  UiIcon icon;
  const char* name;
};
// A new icon needs a row here and an entry in table(): without the row it has no name, without the
// entry iconDrawing throws.
constexpr IconName kNames[] = {
    {UiIcon::Star, "star"},
    {UiIcon::Pause, "pause"},
    {UiIcon::Play, "play"},
    {UiIcon::ArrowUp, "arrowUp"},
    {UiIcon::ArrowDown, "arrowDown"},
    {UiIcon::ArrowLeft, "arrowLeft"},
    {UiIcon::ArrowRight, "arrowRight"},
    {UiIcon::Check, "check"},
    {UiIcon::Cross, "cross"},
    {UiIcon::Lock, "lock"},
    {UiIcon::Home, "home"},
    {UiIcon::Restart, "restart"},
    {UiIcon::Gear, "gear"},
    {UiIcon::Menu, "menu"},
    {UiIcon::Trophy, "trophy"},
    {UiIcon::Music, "music"},
};

}  // namespace

const VectorDrawing& iconDrawing(UiIcon icon) {
  return table().at(icon);
}

const char* iconName(UiIcon icon) {
  for (const auto& n : kNames)
    if (n.icon == icon) return n.name;
  return "";
}

// The match is exact, case included; `out` keeps its old value when the name is unknown.
bool iconFromName(const std::string& name, UiIcon& out) {
  for (const auto& n : kNames)
    if (name == n.name) {
      out = n.icon;
      return true;
    }
  return false;
}

std::string iconNames() {
  std::string s;
  for (const auto& n : kNames) s += (s.empty() ? "" : ", ") + std::string(n.name);
  return s;
}

}  // namespace gr
