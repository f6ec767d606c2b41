// mesh_data.h -- triangle meshes on the CPU and the shapes the game is built from.
//
// Every generated shape is centred on its origin and sized like the engine's unit
// primitives: box 1x1x1, sphere diameter 1, capsule and cylinder 1 wide and 2 tall,
// plane 1x1 facing +y, quad 1x1 facing -z (towards a camera looking along +z).
// Invariants: normals are unit length, UVs lie in [0,1], and for every triangle
// (a, b, c) the cross product (b - a) x (c - a) points to the side its normals face.
// In the left-handed world that is clockwise on screen, so the renderer culls with
// glFrontFace(GL_CW).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gr {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};

  std::size_t triangleCount() const { return indices.size() / 3; }
  void computeBounds();
};

namespace meshes {

MeshData box();
MeshData sphere(int segments = 32, int rings = 16);
MeshData capsule(int segments = 24, int capRings = 8);
MeshData cylinder(int segments = 32);
MeshData cone(int segments = 24);
MeshData plane(int subdivisions = 1);
MeshData quad();
MeshData torus(float tubeRadius = 0.12f, int segments = 48, int tubeSegments = 16);
MeshData ring(float innerRadius = 0.35f, int segments = 48);
MeshData gem(int facets = 8);
MeshData rock(int segments = 9, int rings = 6);    // faceted lump: boulders, tree crowns
MeshData cliff(int segments = 14, int rings = 4);  // an island's rock below its top

// The named shapes scene data refers to: "box", "sphere", "capsule", "cylinder",
// "cone", "plane", "quad", "torus", "ring", "gem", "rock", "cliff". Nothing for an
// unknown name.
std::optional<MeshData> byName(const std::string& name);
// The round ones among them ("sphere", "capsule", "torus") with about half their
// triangles, for a renderer that sets up fewer: the same size and mapping, facets that
// stay within a pixel or so of the true outline at a low quality's scale. Nothing for
// any other name.
std::optional<MeshData> coarseByName(const std::string& name);
const std::vector<std::string>& names();

}  // namespace meshes
}  // namespace gr
