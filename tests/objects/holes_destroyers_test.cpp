// Holes and destroyers: what fits through a hole and what never falls, the ball's
// sphere being the collider switched, the shared threshold of two falls, the wander
// area; which blocks a consumer and a block of death eat, and where each burst plays.
#include <ostream>

#include "objects/destroyer.h"
#include "objects/hole.h"
#include "objects_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "presentation/particle_pool.h"

namespace game::test {
namespace {

// The hole area sits with its centre on the floor's top, y 0, so a block of height h rests on the
// floor at y h / 2 and anything well below 0 has gone through.
constexpr gr::Vec3 kHoleAt{-5.0f, 0.0f, -5.0f};

// A still hole of size 6 at kHoleAt: trigger 6 x 2 x 6 around the floor's top.
std::string hole(float speed = 0.0f, gr::Vec3 at = kHoleAt) {
  // The trigger's own size is 1 x 20 x 1. The Hole component sets the scale to 6, 0.1, 6, which
  // gives 6 x 2 x 6, from y -1 to y 1. The text begins with a comma because it is appended to a
  // list of objects.
  return R"(,
  {"name": "Hole Area", "position": )" +
         ObjectsTest::vec(at) + R"(, "children": [
    {"name": "Hole", "tag": "Hole", "components": [
       {"type": "Rigidbody", "isKinematic": true},
       {"type": "BoxCollider", "isTrigger": true, "size": [1, 20, 1]},
       {"type": "AudioSource", "clip": "Hole Hum"}, {"type": "AudioSource", "clip": "Hole Swallow"},
       {"type": "Hole", "movementSpeed": )" +
         std::to_string(speed) + R"(}],
     "children": [{"name": "Visual"}]}]})";
}

class HoleTest : public ObjectsTest {
 protected:
  Blocks::Hole& theHole() { return *object("Hole Area/Hole").getComponent<Blocks::Hole>(); }
};

// The bound is inclusive and any two sides will do. 6 x 6 x 10 fits by its two sides of 6, while 7
// x 5 x 7 has only the 5 within 6 and stays out. At 6.01 x 1 x 6.01 a hair over the size on two
// sides is enough to refuse.
TEST(HoleRule, FitsWhenTwoSidesAreAtMostTheHoleSize) {
  struct Case {
    gr::Vec3 scale;
    bool fits;
  };
  const Case cases[] = {{{5, 7, 5}, true},  {{7, 7, 5}, false}, {{6, 6, 10}, true},
                        {{7, 5, 7}, false}, {{10, 6, 6}, true}, {{6.01f, 1, 6.01f}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Blocks::Hole::Fits(c.scale, 6.0f), c.fits) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
}

TEST_F(HoleTest, SwallowsTaggedBodiesThatFitAndNothingElse) {
  struct Case {
    const char* what;
    const char* tag;
    gr::Vec3 scale;
    bool body;
    bool falls;
  };
  const Case cases[] = {
      {"stone 5x7x5", "Neutral", {5, 7, 5}, true, true},     {"stone 7x7x5", "Neutral", {7, 7, 5}, true, false},
      {"stone 6x6x10", "Neutral", {6, 6, 10}, true, true},   {"TNT box", "Explode", {1, 1, 1}, true, true},
      {"no rigid body", "Neutral", {1, 1, 1}, false, false}, {"untagged", "Untagged", {1, 1, 1}, true, false},
      {"ignored", "Ignore", {1, 1, 1}, true, false},         {"camera target", "CameraTarget", {1, 1, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(LevelOptions().with(hole() + box("Block", c.tag, kHoleAt + gr::Vec3(0, c.scale.y / 2, 0), c.scale, c.body)));
    // 90 frames are 1.5 s, time for a free fall of about 11 m. The tallest block that fits starts
    // at y 3.5 and needs 4.5 m to pass -1, while a block left on the floor keeps its centre above
    // 0.
    step(90);
    EXPECT_EQ(object("Block").transform().position().y < -1.0f, c.falls);
  }
}

// The ball enters at y 0.5 and is 1 high, so its sphere should return once it is below 0.5 - 1 =
// -0.5. The lower bound of -1.5 leaves room for the distance covered in the step that notices it.
TEST_F(HoleTest, TheBallFallsWithItsSphereSwitchedOffAndBackOnOneHeightLower) {
  load(LevelOptions().with(hole()));
  auto* sphere = ball().getComponent<gr::SphereCollider>();
  auto* capsule = ball().getComponent<gr::CapsuleCollider>();
  placeBall(kHoleAt + gr::Vec3(0, 0.5f, 0));
  step(2);
  EXPECT_FALSE(sphere->enabled()) << "the sphere is the collider switched, whichever entered";
  EXPECT_TRUE(capsule->enabled());
  // The count ends the wait after 120 frames, so a sphere that stays off fails the assertion below
  // instead of hanging the test.
  int frames = 0;
  while (!sphere->enabled() && frames++ < 120) step();
  ASSERT_TRUE(sphere->enabled()) << "the sphere never came back";
  EXPECT_LT(ball().transform().position().y, -0.5f);  // one bounds height below where it entered
  EXPECT_GT(ball().transform().position().y, -1.5f);
  step(30);
  EXPECT_LT(ball().transform().position().y, -2.0f) << "solid again, it carries on below the floor";
}

// The threshold is one field of the hole, not one per falling body. The tall block's bottom starts
// at 1.2, over the trigger's top at 1, so it enters about 12 frames later with its centre near 4,
// giving 4 - 6 = -2. The small block needs about 27 frames to reach -0.5, so it is still falling
// when its threshold moves.
TEST_F(HoleTest, ASecondSwallowMovesTheThresholdOfAFallUnderWay) {
  // A small block enters first (threshold -0.5), a tall one a few frames later (about -2).
  load(LevelOptions().with(hole() + box("Small", "Neutral", kHoleAt + gr::Vec3(-1, 0.5f, 0)) +
                           box("Tall", "Neutral", kHoleAt + gr::Vec3(1.5f, 4.2f, 0), {1, 6, 1})));
  auto* smallCollider = object("Small").getComponent<gr::Collider>();
  step(3);
  ASSERT_FALSE(smallCollider->enabled());
  // 1 means not solid yet. It lies above the small block's start at 0.5, so the loop goes on until
  // a real height replaces it, and if none does, the comparison with the threshold fails.
  float smallBackAt = 1.0f;
  for (int i = 0; i < 240 && smallBackAt > 0.5f; ++i) {
    step();
    if (smallCollider->enabled()) smallBackAt = object("Small").transform().position().y;
  }
  const float shared = theHole().solidifyAlt;
  EXPECT_LT(shared, -1.5f);
  EXPECT_LE(smallBackAt, shared) << "the small block kept its own threshold";
  // After a fall of 2.5 m the block moves at about 7 m/s, or 0.12 m a step, so 0.3 allows for a
  // little over two steps past the threshold.
  EXPECT_GT(smallBackAt, shared - 0.3f);
}

TEST_F(HoleTest, HeadsForTheOriginUntilItsFirstPickThenWandersItsSquare) {
  load(LevelOptions().with(hole(5.0f, {8, 0, 8})));
  const gr::Vec3 start = theHole().transform().position();
  // Three steps at 5 m/s make 0.25 m. The direction must be read this early, because the first
  // pick replaces the origin as the destination.
  step(3);  // 0.05 s: before the first pick
  const gr::Vec3 moved = theHole().transform().position() - start;
  EXPECT_NEAR(glm::length(moved), 3 * 5.0f / 60.0f, 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(-start)), 0.999f);
  // Samples 20 s of wandering. The destination is checked rather than the hole's position, and it
  // must stay within 2.5 of the area's centre at 8, not of the world's origin.
  for (int i = 0; i < 40; ++i) {
    stepSeconds(0.5);
    const gr::Vec3 d = theHole().destination;
    EXPECT_LE(std::abs(d.x - 8.0f), 2.5f);
    EXPECT_LE(std::abs(d.z - 8.0f), 2.5f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
  }
  EXPECT_EQ(theHole().transform().localScale(), gr::Vec3(6, 0.1f, 6));
  EXPECT_EQ(object("Hole Area/Hole/Visual").transform().localScale(), gr::Vec3(6, 0.1f, 6));
}

class DestroyerTest : public ObjectsTest {};

// The block starts with its bottom 0.5 above the eater's top face and lands after about 19 frames,
// well inside the 60 allowed. The two eaters differ in where their burst plays: one at the block,
// the other at the point of contact.
TEST_F(DestroyerTest, EatsStoneTeleAndTntWithTheBurstOfItsKind) {
  struct Case {
    const char* own;
    const char* other;
    bool eaten;
  };
  const Case cases[] = {
      {"Destroyer", "Neutral", true},     {"Destroyer", "Enemy", true},       {"Destroyer", "Explode", true},
      {"Destroyemy", "Neutral", true},    {"Destroyemy", "Explode", true},    {"Destroyer", "Glass", false},
      {"Destroyer", "Destroyemy", false}, {"Destroyemy", "Destroyer", false}, {"Destroyer", "Untagged", false},
  };
  const gr::Vec3 at{-5, 0.5f, -5};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " touched by " + c.other);
    load(LevelOptions().with(box("Eater", c.own, at, gr::Vec3(1.0f), false, R"(, {"type": "Destroyer"})") +
                             box("Block", c.other, at + gr::Vec3(0, 1.5f, 0))));
    gr::Vec3 blockWas{0.0f};
    for (int i = 0; i < 60 && exists("Block"); ++i) {
      // Read before each step, since an eaten block can no longer be asked where it was. At about
      // 3 m/s it moves 0.05 m in a step, which the 0.2 tolerance below covers.
      blockWas = object("Block").transform().position();
      step();
    }
    EXPECT_EQ(!exists("Block"), c.eaten);
    const std::vector<gr::Vec3> consume = playing(kConsumeParticle);
    const std::vector<gr::Vec3> destroy = playing(kDestroyemyParticle);
    const bool consumer = std::string(c.own) == "Destroyer";
    EXPECT_EQ(consume.size(), c.eaten && consumer ? 1u : 0u);
    EXPECT_EQ(destroy.size(), c.eaten && !consumer ? 1u : 0u);
    if (!consume.empty()) {
      EXPECT_LT(glm::distance(consume[0], blockWas), 0.2f) << "at the eaten block";
    }
    if (!destroy.empty()) {
      EXPECT_NEAR(destroy[0].y, 1.0f, 0.05f) << "at the contact, the eater's top face";
    }
  }
}

TEST_F(DestroyerTest, LeavesTheBallAlone) {
  load(LevelOptions().with(
      box("Eater", "Destroyer", {0, 0.5f, 3}, gr::Vec3(1.0f), false, R"(, {"type": "Destroyer"})")));
  // The ball's lowest point is at 1.1, just over the eater's top at 1, so it lands within the 30
  // frames and a real touch is tested.
  placeBall({0, 1.6f, 3});
  step(30);
  EXPECT_TRUE(exists("Ball"));
  EXPECT_TRUE(ball().isAlive);
}

}  // namespace
}  // namespace game::test
