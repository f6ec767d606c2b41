// mesh_data.cpp -- the generated shapes. Smooth shapes share vertices along their
// surface; the box, the gem and the caps of cylinder and cone are flat-shaded.
#include "platform/render/mesh_data.h"

#include <functional>
#include <utility>

namespace gr {

void MeshData::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0.0f);
    return;
  }
  boundsMin = boundsMax = vertices[0].position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

namespace meshes {
namespace {

// Adds a triangle whose winding agrees with `facing` (the side its normals face).
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 facing) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  if (glm::dot(glm::cross(pb - pa, pc - pa), facing) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (columns+1) x (rows+1) vertices from f(u, v) -> vertex, stitched into quads.
void addGrid(MeshData& m, int columns, int rows, const std::function<MeshVertex(float, float)>& f) {
  const auto base = std::uint32_t(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) m.vertices.push_back(f(float(c) / float(columns), float(r) / float(rows)));
  const auto at = [&](int c, int r) { return base + std::uint32_t(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t i00 = at(c, r), i10 = at(c + 1, r), i01 = at(c, r + 1), i11 = at(c + 1, r + 1);
      // Facing from the average normal of the quad; skip triangles that collapse at poles.
      const Vec3 n = m.vertices[i00].normal + m.vertices[i10].normal + m.vertices[i01].normal + m.vertices[i11].normal;
      const auto degenerate = [&](std::uint32_t a, std::uint32_t b, std::uint32_t cc) {
        const Vec3 pa = m.vertices[a].position;
        return glm::length(glm::cross(m.vertices[b].position - pa, m.vertices[cc].position - pa)) < 1e-9f;
      };
      if (!degenerate(i00, i10, i11)) addTriangle(m, i00, i10, i11, n);
      if (!degenerate(i00, i11, i01)) addTriangle(m, i00, i11, i01, n);
    }
}

// A flat disc (fan) at height y facing `up` (+1 or -1), radius r.
void addDisc(MeshData& m, float y, float r, float up, int segments) {
  const auto centre = std::uint32_t(m.vertices.size());
  const Vec3 n(0.0f, up, 0.0f);
  m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * kPi * float(i) / float(segments);
    const float c = std::cos(a), s = std::sin(a);
    m.vertices.push_back({{r * c, y, r * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
  }
  for (int i = 0; i < segments; ++i) addTriangle(m, centre, centre + 1 + i, centre + 2 + i, n);
}

MeshData finish(MeshData m) {
  for (auto& v : m.vertices) v.normal = glm::normalize(v.normal);
  m.computeBounds();
  return m;
}

}  // namespace

MeshData box() {
  MeshData m;
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : axes) {
    // Two tangents spanning the face; UV u along t1, v along t2.
    const Vec3 t1 = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(-n.z, 0, n.x);
    const Vec3 t2 = glm::cross(n, t1);
    const auto base = std::uint32_t(m.vertices.size());
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& c : corners) m.vertices.push_back({0.5f * n + (c.x - 0.5f) * t1 + (c.y - 0.5f) * t2, n, c});
    addTriangle(m, base, base + 1, base + 2, n);
    addTriangle(m, base, base + 2, base + 3, n);
  }
  return finish(std::move(m));
}

MeshData sphere(int segments, int rings) {
  MeshData m;
  addGrid(m, segments, rings, [](float u, float v) {
    const float lon = 2.0f * kPi * u, lat = kPi * (v - 0.5f);
    const Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    return MeshVertex{0.5f * n, n, {u, v}};
  });
  return finish(std::move(m));
}

MeshData capsule(int segments, int capRings) {
  // Radius 0.5, total height 2: hemispheres centred at y = +-0.5, joined by a tube.
  MeshData m;
  const int rows = 2 * capRings + 1;
  addGrid(m, segments, rows, [&](float u, float v) {
    const float lon = 2.0f * kPi * u;
    const int row = int(std::lround(v * float(rows)));
    // Rows 0..capRings are the lower cap, capRings+1..rows the upper cap.
    const bool upper = row > capRings;
    const float t = upper ? float(row - capRings - 1) / float(capRings) : float(row) / float(capRings);
    const float lat = upper ? 0.5f * kPi * t : -0.5f * kPi * (1.0f - t);
    const Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    const Vec3 p = 0.5f * n + Vec3(0.0f, upper ? 0.5f : -0.5f, 0.0f);
    return MeshVertex{p, n, {u, (p.y + 1.0f) * 0.5f}};
  });
  return finish(std::move(m));
}

MeshData cylinder(int segments) {
  // Radius 0.5, height 2.
  MeshData m;
  addGrid(m, segments, 1, [](float u, float v) {
    const float a = 2.0f * kPi * u;
    const Vec3 n(std::cos(a), 0.0f, std::sin(a));
    return MeshVertex{Vec3(0.5f * n.x, 2.0f * v - 1.0f, 0.5f * n.z), n, {u, v}};
  });
  addDisc(m, 1.0f, 0.5f, 1.0f, segments);
  addDisc(m, -1.0f, 0.5f, -1.0f, segments);
  return finish(std::move(m));
}

MeshData cone(int segments) {
  // Base radius 0.5 at y = -0.5, apex at y = +0.5.
  MeshData m;
  const float slope = 0.5f;  // radius / height
  addGrid(m, segments, 1, [&](float u, float v) {
    const float a = 2.0f * kPi * u;
    const Vec3 n = glm::normalize(Vec3(std::cos(a), slope, std::sin(a)));
    const float r = 0.5f * (1.0f - v) + 1e-4f;  // a hair off the axis keeps the apex triangles whole
    return MeshVertex{Vec3(r * std::cos(a), v - 0.5f, r * std::sin(a)), n, {u, v}};
  });
  addDisc(m, -0.5f, 0.5f, -1.0f, segments);
  return finish(std::move(m));
}

MeshData plane(int subdivisions) {
  MeshData m;
  const int n = std::max(1, subdivisions);
  addGrid(m, n, n, [](float u, float v) { return MeshVertex{{u - 0.5f, 0.0f, v - 0.5f}, {0, 1, 0}, {u, v}}; });
  return finish(std::move(m));
}

MeshData quad() {
  MeshData m;
  addGrid(m, 1, 1, [](float u, float v) { return MeshVertex{{u - 0.5f, v - 0.5f, 0.0f}, {0, 0, -1}, {u, v}}; });
  return finish(std::move(m));
}

MeshData torus(float tubeRadius, int segments, int tubeSegments) {
  // Lies in the xz plane; outer radius 0.5.
  MeshData m;
  const float major = 0.5f - tubeRadius;
  addGrid(m, segments, tubeSegments, [&](float u, float v) {
    const float a = 2.0f * kPi * u, b = 2.0f * kPi * v;
    const Vec3 dir(std::cos(a), 0.0f, std::sin(a));
    const Vec3 n = std::cos(b) * dir + Vec3(0.0f, std::sin(b), 0.0f);
    return MeshVertex{major * dir + tubeRadius * n, n, {u, v}};
  });
  return finish(std::move(m));
}

MeshData ring(float innerRadius, int segments) {
  // A flat annulus in the xz plane, outer radius 0.5, visible from above and below.
  MeshData m;
  for (float up : {1.0f, -1.0f})
    addGrid(m, segments, 1, [&](float u, float v) {
      const float a = 2.0f * kPi * u, r = innerRadius + (0.5f - innerRadius) * v;
      return MeshVertex{{r * std::cos(a), 0.0f, r * std::sin(a)}, {0.0f, up, 0.0f}, {u, v}};
    });
  return finish(std::move(m));
}

MeshData gem(int facets) {
  // A brilliant-cut stone: flat table on top, crown down to the girdle, pavilion to a
  // point. Every facet has its own vertices so the stone reads as cut, not smooth.
  MeshData m;
  const int n = std::max(3, facets);
  const float girdleY = 0.1f, tableY = 0.34f, apexY = -0.45f, girdleR = 0.5f, tableR = 0.2f;
  const auto ringPoint = [&](float r, float y, int i, float offset) {
    const float a = 2.0f * kPi * (float(i) + offset) / float(n);
    return Vec3(r * std::cos(a), y, r * std::sin(a));
  };
  const auto uvOf = [](Vec3 p) { return Vec2(p.x + 0.5f, p.z + 0.5f); };
  const auto facet = [&](std::vector<Vec3> pts) {
    Vec3 centre(0.0f);
    for (const Vec3& p : pts) centre += p;
    centre /= float(pts.size());
    Vec3 nrm = glm::normalize(glm::cross(pts[1] - pts[0], pts[2] - pts[0]));
    if (glm::dot(nrm, centre - Vec3(0.0f, 0.0f, 0.0f)) < 0.0f) nrm = -nrm;  // convex: outward
    const auto base = std::uint32_t(m.vertices.size());
    for (const Vec3& p : pts) m.vertices.push_back({p, nrm, uvOf(p)});
    for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) addTriangle(m, base, base + i, base + i + 1, nrm);
  };
  std::vector<Vec3> table;
  for (int i = 0; i < n; ++i) table.push_back(ringPoint(tableR, tableY, i, 0.5f));
  facet(table);
  for (int i = 0; i < n; ++i) {
    const Vec3 g0 = ringPoint(girdleR, girdleY, i, 0.0f), g1 = ringPoint(girdleR, girdleY, i + 1, 0.0f);
    const Vec3 t0 = ringPoint(tableR, tableY, i, 0.5f), tPrev = ringPoint(tableR, tableY, i - 1, 0.5f);
    facet({g0, g1, t0});                       // crown star facet
    facet({g0, t0, tPrev});                    // crown kite between two table corners
    facet({g0, g1, Vec3(0.0f, apexY, 0.0f)});  // pavilion
  }
  return finish(std::move(m));
}

namespace {
// A fixed pseudo-random number in [-1, 1] for a grid cell: the same shape every run.
float jitterAt(int a, int b, int seed) {
  std::uint32_t h = std::uint32_t(a) * 73856093u ^ std::uint32_t(b) * 19349663u ^ std::uint32_t(seed) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffu) / 32767.5f - 1.0f;
}

// A closed, flat-shaded body round the y axis from a ring profile: `rings` + 1 rings of
// `segments` points, ring r at height y(r) with radius radius(r, s). Triangles face
// away from the axis point at their own height.
MeshData facetedBody(int segments, int rings, const std::function<Vec3(int, int)>& point) {
  MeshData m;
  const auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    const Vec3 centre = (a + b + c) / 3.0f;
    const Vec3 axis(0.0f, centre.y, 0.0f);
    const bool level = std::abs(n.y) > 0.999f;  // a flat cap: up at or above y = 0, else down
    if (level ? (n.y < 0.0f) != (centre.y < -1e-3f) : glm::dot(n, centre - axis) < 0.0f) n = -n;
    const auto base = std::uint32_t(m.vertices.size());
    for (const Vec3& p : {a, b, c})
      m.vertices.push_back({p, n, glm::clamp(Vec2(p.x, p.z) + 0.5f, Vec2(0.0f), Vec2(1.0f))});
    addTriangle(m, base, base + 1, base + 2, n);
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vec3 p00 = point(r, s), p01 = point(r, s + 1), p10 = point(r + 1, s), p11 = point(r + 1, s + 1);
      tri(p00, p01, p11);
      tri(p00, p11, p10);
    }
  return m;
}
}  // namespace

MeshData rock(int segments, int rings) {
  // A lump of radius about 0.5 with flat facets, dented by a fixed jitter.
  return finish(facetedBody(segments, rings, [&](int r, int s) {
    const float lat = kPi * (float(r) / float(rings) - 0.5f), lon = 2.0f * kPi * float(s) / float(segments);
    const bool pole = r == 0 || r == rings;
    const float k = 0.5f * (1.0f + (pole ? 0.0f : 0.16f * jitterAt(r, s % segments, 3)));
    return Vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)) * k;
  }));
}

MeshData cliff(int segments, int rings) {
  // An island's rock: a jagged rim of radius about 0.5 at y = 0 with a flat top, broken
  // cliffs below it, narrowing to a point at y = -1.
  MeshData m = facetedBody(segments, rings + 1, [&](int r, int s) {
    if (r == 0) return Vec3(0.0f);  // the top's centre
    const int ring = r - 1;
    const float v = float(ring) / float(rings);
    const float lon = 2.0f * kPi * (float(s) + 0.35f * jitterAt(ring, s % segments, 5)) / float(segments);
    const float jag = ring == rings ? 0.0f : 0.12f * jitterAt(ring, s % segments, 7);
    const float radius = (0.5f + jag) * (1.0f - std::pow(v, 1.4f)) + 1e-4f;
    const float y = ring == 0 ? 0.0f : -v - 0.06f * jitterAt(ring, s % segments, 11);
    return Vec3(radius * std::cos(lon), y, radius * std::sin(lon));
  });
  return finish(std::move(m));
}

const std::vector<std::string>& names() {
  static const std::vector<std::string> n = {"box",  "sphere", "capsule", "cylinder", "cone", "plane",
                                             "quad", "torus",  "ring",    "gem",      "rock", "cliff"};
  return n;
}

std::optional<MeshData> byName(const std::string& name) {
  static const std::pair<const char*, MeshData (*)()> table[] = {
      {"box", [] { return box(); }},         {"sphere", [] { return sphere(); }},
      {"capsule", [] { return capsule(); }}, {"cylinder", [] { return cylinder(); }},
      {"cone", [] { return cone(); }},       {"plane", [] { return plane(); }},
      {"quad", [] { return quad(); }},       {"torus", [] { return torus(); }},
      {"ring", [] { return ring(); }},       {"gem", [] { return gem(); }},
      {"rock", [] { return rock(); }},       {"cliff", [] { return cliff(); }},
  };
  for (const auto& [n, make] : table)
    if (name == n) return make();
  return std::nullopt;
}

std::optional<MeshData> coarseByName(const std::string& name) {
  if (name == "sphere") return sphere(24, 12);
  if (name == "capsule") return capsule(16, 6);
  if (name == "torus") return torus(0.12f, 32, 12);
  return std::nullopt;
}

}  // namespace meshes
}  // namespace gr
