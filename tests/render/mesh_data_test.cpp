// mesh_data_test.cpp -- every generated shape: sane normals and UVs, triangles wound
// to face their normals (culling depends on it), and the documented sizes; the coarse
// round shapes too, at about half the triangles.
#include <gtest/gtest.h>

#include "platform/render/mesh_data.h"

namespace gr {
namespace {

// A row of the shape table. The name is both the key handed to meshes::byName and the suffix of
// the generated test's name, so it has to be unique and made of letters, digits or underscores, as
// GoogleTest demands.
struct ShapeCase {
  const char* name;
  Vec3 size;  // bounding box extent
  // GoogleTest finds this by argument lookup and prints a failing row as "torus 1x0.24x1" instead
  // of dumping its raw bytes.
  friend void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name << " " << c.size.x << "x" << c.size.y << "x" << c.size.z;
  }
};

// Flat shapes have an extent of 0 across their thin axis: y for the plane and the ring, z for the
// quad. A new shape gets the normal, winding and size checks only once it has a row here.
const ShapeCase kShapes[] = {
    {"box", {1, 1, 1}},  {"sphere", {1, 1, 1}}, {"capsule", {1, 2, 1}},        {"cylinder", {1, 2, 1}},
    {"cone", {1, 1, 1}}, {"plane", {1, 0, 1}},  {"quad", {1, 1, 0}},           {"torus", {1, 0.24f, 1}},
    {"ring", {1, 0, 1}}, {"gem", {1, 0.8f, 1}}, {"rock", {1.026f, 1, 1.101f}}, {"cliff", {1.033f, 1.051f, 0.98f}},
};

class GeneratedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GeneratedShape, HasUnitNormalsUvsInRangeAndValidIndices) {
  const auto mesh = meshes::byName(GetParam().name);
  ASSERT_TRUE(mesh);
  ASSERT_FALSE(mesh->indices.empty());
  EXPECT_EQ(mesh->indices.size() % 3, 0u);
  // An assertion, not an expectation: one index past the end would make the vertex lookups in the
  // winding test read outside the array.
  for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
  for (const auto& v : mesh->vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
}

TEST_P(GeneratedShape, TrianglesFaceTheirNormals) {
  const auto mesh = meshes::byName(GetParam().name);
  ASSERT_TRUE(mesh);
  for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
    const auto& a = mesh->vertices[mesh->indices[t]];
    const auto& b = mesh->vertices[mesh->indices[t + 1]];
    const auto& c = mesh->vertices[mesh->indices[t + 2]];
    // The cross product of two edges points to the side from which a, b, c run counter-clockwise.
    // With a = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1); with b and c swapped it is
    // (0,0,-1).
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no facing: its dot product below would be 0 and be reported as
    // wrong winding, so it is told apart first.
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
    // Only the sign counts, so neither side is normalised. Summing the three corner normals gives
    // a rough facing for curved surfaces too, where no single corner's normal matches the flat
    // triangle.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3 << " is wound inwards";
  }
}

TEST_P(GeneratedShape, IsCentredWithTheDocumentedSize) {
  const auto mesh = meshes::byName(GetParam().name);
  ASSERT_TRUE(mesh);
  const Vec3 extent = mesh->boundsMax - mesh->boundsMin;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(extent[k], GetParam().size[k], 0.02f) << "axis " << k;
  const Vec3 centre = (mesh->boundsMax + mesh->boundsMin) * 0.5f;
  const std::string name = GetParam().name;
  if (name != "gem" && name != "rock" && name != "cliff") {  // cut, dented or hanging below its top
    EXPECT_NEAR(glm::length(centre), 0.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, GeneratedShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratedShapes, CoarseRoundShapesKeepTheirSizeNormalsAndWindingWithAboutHalfTheTriangles) {
  for (const char* name : {"sphere", "capsule", "torus"}) {
    const auto full = meshes::byName(name), coarse = meshes::coarseByName(name);
    ASSERT_TRUE(full && coarse) << name;
    // Both limits are ratios in whole numbers: between 30% and 60% of the full count. For a full
    // mesh of 1000 triangles the coarse one may have 300 to 600.
    EXPECT_LE(coarse->triangleCount() * 10, full->triangleCount() * 6) << name;
    EXPECT_GE(coarse->triangleCount() * 10, full->triangleCount() * 3) << name << ": still round";
    // Minimum and maximum are compared separately, so a coarse mesh of the right size that sits
    // off to one side fails as well.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(coarse->boundsMin[k], full->boundsMin[k], 0.02f) << name << " axis " << k;
      EXPECT_NEAR(coarse->boundsMax[k], full->boundsMax[k], 0.02f) << name << " axis " << k;
    }
    for (std::uint32_t i : coarse->indices) ASSERT_LT(i, coarse->vertices.size()) << name;
    for (const auto& v : coarse->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
    for (std::size_t t = 0; t < coarse->indices.size(); t += 3) {
      const auto& a = coarse->vertices[coarse->indices[t]];
      const auto& b = coarse->vertices[coarse->indices[t + 1]];
      const auto& c = coarse->vertices[coarse->indices[t + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // This one check covers degenerate triangles too: their cross product is zero, and so is the
      // dot product.
      ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << name << " triangle " << t / 3;
    }
  }
  // A known shape without a coarse form and a name that is no shape at all give the same empty
  // result, so it alone does not tell which of the two happened.
  for (const char* flat : {"box", "gem", "rock", "plane", "nothing"})
    EXPECT_FALSE(meshes::coarseByName(flat)) << flat << " has no coarser form";
}

TEST(GeneratedShapes, EveryListedNameBuilds) {
  for (const auto& n : meshes::names()) EXPECT_TRUE(meshes::byName(n)) << n;
  EXPECT_FALSE(meshes::byName("teapot"));
}

TEST(GeneratedShapes, BoxHasFourCornersPerFaceAndSpheresAreSmooth) {
  const MeshData box = meshes::box();
  // 6 faces with 4 corners each. The cube's 8 corners cannot be shared, since a vertex holds one
  // normal and three faces meet at each corner; 2 triangles per face make the 12 below.
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.triangleCount(), 12u);
  const MeshData sphere = meshes::sphere(32, 16);
  // The sphere is centred on the origin, so a vertex's normalised position is its outward
  // direction. The dot product of two unit vectors reaches 1 only when they are parallel.
  for (const auto& v : sphere.vertices)  // smooth: the normal points away from the centre
    EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
}

TEST(GeneratedShapes, GemFacetsAreFlat) {
  const MeshData gem = meshes::gem(8);
  for (std::size_t t = 0; t < gem.indices.size(); t += 3) {
    const Vec3 n = gem.vertices[gem.indices[t]].normal;
    // Compared exactly, without a tolerance: the three corners must carry the very same normal.
    // Facets that face different ways therefore cannot share vertices.
    EXPECT_EQ(n, gem.vertices[gem.indices[t + 1]].normal);
    EXPECT_EQ(n, gem.vertices[gem.indices[t + 2]].normal);
  }
}

}  // namespace
}  // namespace gr
