// The level kit's floor pieces in a running level: an object set "on the floor" lands on
// whatever floor is under it (slab, deck, ramp, step, ring, cylinder, a plain box), not
// on a roof above it nor on its own solid, and with nothing under it the level file is
// refused naming the object; a staircase lays touching steps from its foot to its head; a
// ring fits its rims to its edges and a wall laid across it spans its lane.
#include <cmath>
#include <string>

#include "level/ring.h"
#include "level/slab.h"
#include "level/steps.h"
#include "level_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision_meshes.h"
#include "platform/render/mesh_data.h"

namespace game::test {
namespace {

struct FloorCase {
  const char* name;
  const char* floor;  // root objects around (50, y, 0)
  gr::Vec3 written;   // where the probe is written
  float expectedY;    // where it ends, 0.5 above the floor's top
  const char* probeChildren = "";
  bool rest = false;  // its solids' bottom, not its position, 0.5 above the floor
  friend void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }
};

// A ring's collider takes its shape from the renderer's mesh, as in the game.
void addRingCollisionMesh() {
  const gr::MeshData ring = gr::meshes::ring();
  gr::CollisionMesh c;
  for (const auto& v : ring.vertices) c.vertices.push_back(v.position);
  c.indices.assign(ring.indices.begin(), ring.indices.end());
  gr::addCollisionMesh("ring", std::move(c));
}

class OnFloorShapes : public LevelTest, public ::testing::WithParamInterface<FloorCase> {
 protected:
  static void SetUpTestSuite() { addRingCollisionMesh(); }
};

class RingPiece : public LevelTest {
 protected:
  static void SetUpTestSuite() { addRingCollisionMesh(); }
};

TEST_P(OnFloorShapes, SetsTheObjectOnTheFloorUnderIt) {
  const FloorCase& c = GetParam();
  char probe[512];
  std::snprintf(
      probe, sizeof probe,
      R"(, {"name": "Probe", "position": [%g, %g, %g], "components": [{"type": "OnFloor", "height": 0.5, "rest": %s}],
                     "children": [%s]})",
      c.written.x, c.written.y, c.written.z, c.rest ? "true" : "false", c.probeChildren);
  loadLevel(LevelOptions().with(std::string(", ") + c.floor + probe));
  ASSERT_TRUE(engine().scenes().contentFault().empty()) << engine().scenes().contentFault();
  const gr::Vec3 p = object("Probe").transform().position();
  EXPECT_NEAR(p.y, c.expectedY, 0.02f);
  EXPECT_FLOAT_EQ(p.x, c.written.x);
  EXPECT_FLOAT_EQ(p.z, c.written.z);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, OnFloorShapes,
    ::testing::Values(
        FloorCase{
            "Slab",
            R"({"template": "Level/Slab", "position": [50, 1, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]})",
            {51, 1, 1},
            1.5f},
        FloorCase{
            "SlabTopALittleAboveTheWrittenHeight",
            R"({"template": "Level/Slab", "position": [50, 1.2, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]})",
            {50, 1, 0},
            1.7f},
        FloorCase{
            "DeckSlabNotItsDetector",
            R"({"template": "Level/Deck Slab", "position": [50, 1, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]})",
            {50, 1, 0},
            1.5f},
        FloorCase{
            "RampHalfWayUp",
            R"({"template": "Level/Slab", "components": [{"id": "slab", "from": [50, 0, -4], "to": [50, 2, 4]}]})",
            {50, 1, 0},
            1.5f},
        FloorCase{
            "SecondOfThreeSteps",
            R"({"template": "Level/Steps", "components": [{"id": "steps", "from": [50, 0, -3], "to": [50, 1.5, 3], "count": 3}]})",
            {50, 1, 0},
            1.5f},
        FloorCase{"Ring",
                  R"({"name": "Ring", "tag": "Plane", "position": [50, 0.4, 0], "scale": [10, 1, 10],
                             "components": [{"type": "MeshCollider", "mesh": "ring"}]})",
                  {54.2f, 0.4f, 0},
                  0.9f},
        FloorCase{
            "RingPieceLane",
            R"({"template": "Level/Ring", "position": [50, 0.4, 0], "components": [{"id": "ring", "radius": 5}]})",
            {50, 0.4f, -4.2f},
            0.9f},
        FloorCase{"Cylinder",
                  R"({"name": "Post", "tag": "Plane", "position": [50, 0, 0], "scale": [3, 0.5, 3],
                                 "components": [{"type": "CylinderCollider"}]})",
                  {50.5f, 0.5f, 0.5f},
                  1.0f},
        FloorCase{
            "RoofAboveIsNoFloor",
            R"({"template": "Level/Slab", "position": [50, 1, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]},
                     {"template": "Level/Slab", "position": [50, 4, 0], "components": [{"id": "slab", "size": [4, 0.5, 4]}]})",
            {50, 1, 0},
            1.5f},
        FloorCase{
            "PastItsOwnSolid",
            R"({"template": "Level/Slab", "position": [50, 1, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]})",
            {50, 2, 0},
            1.5f,
            R"({"name": "Base", "position": [0, -0.3, 0], "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]}]})"},
        FloorCase{
            "RestsTheBottomOfItsSolids",
            R"({"template": "Level/Slab", "position": [50, 1, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]})",
            {50, 1, 0},
            1.9f,
            R"({"name": "Base", "position": [0, -0.3, 0], "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]}]},
               {"name": "Reach", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]})",
            true},
        FloorCase{
            "RestsAVolumeWithNoSolids",
            R"({"template": "Level/Slab", "position": [50, 1, 0], "components": [{"id": "slab", "size": [4, 1, 4]}]})",
            {50, 1, 0},
            2.5f,
            R"({"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]}]})",
            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, AnObjectSetOnTheFloorWithNoFloorUnderItRefusesTheLevel) {
  loadLevel(
      LevelOptions().with(R"(, {"name": "Stray Gem", "position": [80, 0, 3], "components": [{"type": "OnFloor"}]})"));
  const std::string fault = engine().scenes().contentFault();
  EXPECT_NE(fault.find("Donut.json"), std::string::npos) << fault;
  EXPECT_NE(fault.find("\"Stray Gem\": set on the floor, but there is no floor under (80.0, 0.0, 3.0)"),
            std::string::npos)
      << fault;
}

TEST_F(LevelTest, StepsTouchEachOtherFromTheFootToTheHead) {
  loadLevel(LevelOptions().with(
      R"(, {"template": "Level/Steps", "name": "Stairs", "components": [{"id": "steps", "from": [40, 0, 2], "to": [46, 1, 10], "rise": 0.2, "width": 3}]})"));
  ASSERT_TRUE(engine().scenes().contentFault().empty()) << engine().scenes().contentFault();
  gr::Transform& stairs = object("Stairs").transform();
  ASSERT_EQ(stairs.childCount(), 5u);  // a rise of 1 in steps of 0.2
  const gr::Vec3 along = glm::normalize(gr::Vec3(6, 0, 8));
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    gr::Transform* step = stairs.find("Step " + std::to_string(i));
    ASSERT_NE(step, nullptr);
    // The step's tread runs from (i-1)/5 to i/5 of the way, its top i/5 up.
    const float mid = 10.0f * (float(i) - 0.5f) / 5.0f;
    const gr::Vec3 onTop = gr::Vec3(40, 0, 2) + along * mid;
    auto top = step->gameObject().getComponent<Slab>()->topAt(onTop.x, onTop.z);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(*top, 0.2f * float(i), 1e-4f);
    // Front and back edges, 1 unit from the middle of the tread along the run; sides 1.5 across.
    const gr::Vec3 front = step->inverseTransformPoint(onTop - along * 1.0f);
    const gr::Vec3 side = step->inverseTransformPoint(onTop + gr::Vec3(along.z, 0, -along.x) * 1.5f);
    EXPECT_NEAR(front.z, -0.5f, 1e-4f);
    EXPECT_NEAR(std::abs(side.x), 0.5f, 1e-4f);
    // The block reaches 1 under the foot.
    EXPECT_NEAR(step->transformPoint({0, -0.5f, 0}).y, -1.0f, 1e-4f);
    EXPECT_TRUE(step->find("Trim"));
  }
}

TEST_F(LevelTest, StepsThatCannotBeLaidRefuseTheLevel) {
  for (const auto& [ends, message] :
       {std::pair{R"("from": [40, 0, 2], "to": [40, 1, 2])", "\"Stairs\": the steps have no run"},
        std::pair{R"("from": [40, 1, 2], "to": [40, 0, 8])", "\"Stairs\": the steps' head (\"to\") must be above"}}) {
    engine().scenes().clearContentFault();
    loadLevel(LevelOptions().with(
        std::string(R"(, {"template": "Level/Steps", "name": "Stairs", "components": [{"id": "steps", )") + ends +
        "}]}"));
    const std::string fault = engine().scenes().contentFault();
    EXPECT_NE(fault.find("Donut.json"), std::string::npos) << fault;
    EXPECT_NE(fault.find(message), std::string::npos) << fault;
  }
}

TEST_F(RingPiece, FitsItsRimsToBothEdgesAndAWallAcrossItSpansTheLane) {
  loadLevel(LevelOptions().with(
      R"(, {"name": "Wall", "components": [{"type": "AcrossRing", "ring": "Track", "bearing": 90, "thickness": 0.6, "height": 1.5}, {"type": "BoxCollider"}]},
           {"template": "Level/Ring", "name": "Track", "position": [40, 0.5, 0], "components": [{"id": "ring", "radius": 5, "trim": 0.4}]})"));
  ASSERT_TRUE(engine().scenes().contentFault().empty()) << engine().scenes().contentFault();
  gr::Transform& track = object("Track").transform();
  const float inner = 5.0f * Ring::kHoleRatio;  // 3.5
  // The mesh's edges are at 0.5 (outer) and 0.5 * kHoleRatio (inner) of its scale.
  EXPECT_NEAR(track.transformPoint({0.5f, 0, 0}).x, 45.0f, 1e-4f);
  const gr::Transform* outer = track.find("Outer Trim");
  const gr::Transform* hole = track.find("Inner Trim");
  ASSERT_TRUE(outer && hole);
  EXPECT_NEAR(outer->transformPoint({0.5f, 0, 0}).x, 45.4f, 1e-4f);
  EXPECT_NEAR(hole->transformPoint({0.5f * Ring::kHoleRatio, 0, 0}).x, 40.0f + inner - 0.4f, 1e-4f);
  EXPECT_NEAR(outer->position().y, 0.5f - 0.14f, 1e-4f);
  // Due east of the centre, standing on the top, edge to edge and 0.3 past each (the wall is
  // written before its ring: the order of the file does not matter).
  const gr::Bounds wall = object("Wall").getComponent<gr::BoxCollider>()->bounds();
  EXPECT_NEAR(wall.min.x, 40.0f + inner - 0.3f, 1e-3f);
  EXPECT_NEAR(wall.max.x, 45.3f, 1e-3f);
  EXPECT_NEAR(wall.min.y, 0.5f, 1e-3f);
  EXPECT_NEAR(wall.max.y, 2.0f, 1e-3f);
  EXPECT_NEAR(wall.max.z - wall.min.z, 0.6f, 1e-3f);
}

TEST_F(RingPiece, AWallAcrossWhatIsNoRingRefusesTheLevel) {
  for (const char* ring : {"Nowhere", "Goal"}) {
    engine().scenes().clearContentFault();
    loadLevel(LevelOptions().with(std::string(R"(, {"name": "Wall", "components": [{"type": "AcrossRing", "ring": ")") +
                                  ring + R"("}]})"));
    const std::string fault = engine().scenes().contentFault();
    EXPECT_NE(fault.find("Donut.json"), std::string::npos) << fault;
    EXPECT_NE(fault.find(std::string("\"Wall\": \"") + ring + "\" is not a ring of this level"), std::string::npos)
        << fault;
  }
}

}  // namespace
}  // namespace game::test
