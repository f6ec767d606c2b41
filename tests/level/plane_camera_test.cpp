// plane_camera_test.cpp -- the plane detectors' height tests and looks, loose objects
// falling out of the level, and the follow camera's views and win zoom.
#include <ostream>

#include "level_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace game::test {
namespace {

// An upper floor at height 2 whose volume spans x and z from -10 to 10, y from 1 to 3,
// and a loose block beside the floor that falls out of the level.
const std::string kUpperPlane = R"(,
  {"name": "Upper Plane", "position": [0, 2, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 20]},
     {"type": "PlaneDetector"}, {"type": "MeshRenderer"}],
   "children": [{"name": "Upper Below", "components": [{"type": "MeshRenderer"}]}]},
  {"name": "Loose Block", "tag": "Neutral", "position": [-15, 0.5, 0], "components": [
     {"type": "Rigidbody"}, {"type": "BoxCollider"}]})";

class PlaneDetectorTest : public LevelTest {
 protected:
  void SetUp() override {
    loadLevel(LevelOptions().ballAt({15.0f, 1.6f, 0.0f}).with(kUpperPlane));
    body().useGravity = false;
    body().setVelocity(gr::Vec3{0.0f});
  }
  PlaneDetector& plane() { return *object("Upper Plane").getComponent<PlaneDetector>(); }
  bool aboveLookShown() { return object("Upper Plane").getComponent<gr::MeshRenderer>()->enabled(); }
  bool belowLookShown() { return object("Upper Plane/Upper Below").getComponent<gr::MeshRenderer>()->enabled(); }
};

struct HeightCase {
  float objectY;
  bool aboveOnEnter, aboveOnLeave;
  friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << "y " << c.objectY; }
};

class HeightRuleTest : public PlaneDetectorTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightRuleTest, EnteringToleratesHalfAUnitLeavingNone) {
  const HeightCase c = GetParam();
  gr::GameObject& probe = engine().createObject("Probe");
  probe.transform().setPosition({0.0f, c.objectY, 0.0f});
  plane().CheckHeightEnter(probe);
  EXPECT_EQ(plane().IsAbove(), c.aboveOnEnter);
  plane().CheckHeight(probe);
  EXPECT_EQ(plane().IsAbove(), c.aboveOnLeave);
}

INSTANTIATE_TEST_SUITE_P(Heights, HeightRuleTest,
                         ::testing::Values(HeightCase{2.0f, true, true}, HeightCase{1.9f, true, false},
                                           HeightCase{1.6f, true, false}, HeightCase{1.5f, true, false},
                                           HeightCase{1.4f, false, false}, HeightCase{3.0f, true, true}));

TEST_F(PlaneDetectorTest, LookFollowsTheBallsCapsuleThroughTheVolume) {
  // Started beside the volume below the plane: the look from below.
  EXPECT_FALSE(aboveLookShown());
  placeBall({0.0f, 1.6f, 0.0f});  // into the volume, 0.4 under the plane
  step(2);
  EXPECT_TRUE(aboveLookShown());
  EXPECT_FALSE(belowLookShown());
  placeBall({15.0f, 1.9f, 0.0f});  // out of it, 0.1 under the plane
  step(2);
  EXPECT_FALSE(aboveLookShown());
  EXPECT_TRUE(belowLookShown());
}

TEST_F(PlaneDetectorTest, OtherObjectsChangeTheTestButNotTheLook) {
  placeBall({0.0f, 2.5f, 0.0f});
  step(2);
  ASSERT_TRUE(aboveLookShown());
  gr::GameObject& block = object("Loose Block");
  block.getComponent<gr::Rigidbody>()->useGravity = false;
  block.transform().setPosition({3.0f, 1.2f, 3.0f});
  step(2);
  EXPECT_FALSE(plane().IsAbove());  // the block's own entry result
  EXPECT_TRUE(aboveLookShown());
}

TEST_F(PlaneDetectorTest, DetectPlanesCorrectsEveryLookFromTheBallsHeight) {
  placeBall({15.0f, 2.5f, 0.0f});  // above, but outside the volume: no event
  step(2);
  EXPECT_FALSE(aboveLookShown());
  ball().DetectPlanes();
  EXPECT_TRUE(aboveLookShown());
  EXPECT_FALSE(belowLookShown());
}

TEST_F(PlaneDetectorTest, ObjectFallingOutOfTheLevelIsRemovedTenSecondsLater) {
  stepSeconds(2.0);  // the block leaves the bottom plane after about 1.1 s
  gr::Handle<gr::GameObject> block(&object("Loose Block"));
  ASSERT_LT(block->transform().position().y, -6.0f);
  stepSeconds(8.5);
  EXPECT_TRUE(block);
  stepSeconds(1.5);
  EXPECT_FALSE(block);
  EXPECT_TRUE(ball().isAlive);
}

class CameraTest : public LevelTest {
 protected:
  gr::Vec3 targetPosition() { return object("Ball/Camera Target").transform().position(); }
};

TEST_F(CameraTest, FollowsFifteenUnitsAboveTheTargetTiltedEightyDegrees) {
  loadLevel();
  body().setVelocity({3.0f, 0.0f, 0.0f});
  step(20);
  const gr::Vec3 e = camera().transform().eulerAngles();
  EXPECT_NEAR(e.x, 80.0f, 1e-3f);
  EXPECT_NEAR(e.y, 0.0f, 1e-3f);
  // The camera is placed before each physics step, from the target's last pose.
  EXPECT_NEAR(camera().transform().position().x, targetPosition().x, 0.1f);
  EXPECT_NEAR(camera().transform().position().y, targetPosition().y + 15.0f, 1e-3f);
}

TEST_F(CameraTest, WinZoomBacksOffToTwentyFourUnitsSwingingAboutFortyFiveDegrees) {
  loadLevel();
  ball().WinGame();
  const float start = glm::distance(camera().transform().position(), targetPosition());
  int frames = 0;
  float d = start;
  while (frames < 400) {
    step();
    ++frames;
    const float now = glm::distance(camera().transform().position(), targetPosition());
    if (now == d) break;  // the zoom has ended
    d = now;
  }
  EXPECT_NEAR(start, 15.0f, 0.05f);
  EXPECT_NEAR(frames, 272, 4);
  EXPECT_GE(d, 24.0f);
  EXPECT_NEAR(camera().transform().eulerAngles().x, 80.0f - 45.0f, 1.0f);
}

struct ViewCase {
  std::string scene;
  bool moves;
  gr::Vec3 euler, position;
  friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.scene; }
};

class FixedViewTest : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(FixedViewTest, SetUpWithoutATargetPlacesTheSceneView) {
  const ViewCase c = GetParam();
  loadLevel(LevelOptions().in(c.scene));
  const gr::Vec3 before = camera().transform().position();
  camera().SetUpCamera(nullptr, false);
  EXPECT_FALSE(camera().activeGame);
  const gr::Vec3 after = camera().transform().position();
  if (!c.moves) {
    EXPECT_EQ(after, before);
    return;
  }
  EXPECT_FALSE(camera().cameraTarget);
  EXPECT_NEAR(glm::distance(after, c.position), 0.0f, 1e-4f);
  const gr::Vec3 e = camera().transform().eulerAngles();
  EXPECT_NEAR(e.x, c.euler.x, 1e-3f);
  EXPECT_NEAR(e.y, c.euler.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FixedViewTest,
                         ::testing::Values(ViewCase{"Finale", true, {32, 0, 0}, {17, 0, -11}},
                                           ViewCase{"Splash Screen", true, {22, 58, 0}, {12, -12, 6}},
                                           ViewCase{"Donut", false, {}, {}}));

}  // namespace
}  // namespace game::test
