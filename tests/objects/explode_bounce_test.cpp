// Glass, TNT and bouncing blocks: the break speed, the chained blast in one frame with
// one prize, glass breaking in a blast whatever its health, what a blast never pushes,
// the ball thrown, and the hop of a bouncing block.
#include <ostream>

#include "objects/bounce_me.h"
#include "objects/explode_block.h"
#include "objects_fixture.h"
#include "platform/core/contact.h"
#include "presentation/game_random.h"
#include "presentation/particle_pool.h"

namespace game::test {
namespace {

// A block of that tag with its ExplodeBlock and a break sound on child 0.
std::string breakable(const std::string& name, const std::string& tag, gr::Vec3 at, int health = 4, bool body = true) {
  std::string s = ObjectsTest::box(name, tag, at, gr::Vec3(1.0f), body,
                                   R"(, {"type": "BumpSounds"}, {"type": "CameraShake", "preset": "Explosion"},
     {"type": "ExplodeBlock", "health": )" +
                                       std::to_string(health) + "}");
  s.pop_back();  // reopen the object for its child
  return s + R"(, "children": [{"name": "Last Sound", "components": [{"type": "AudioSource", "clip": "TNT Blast"}]}]})";
}

class ExplodeBlockTest : public ObjectsTest {
 protected:
  // Past the moment after load in which blocks settle and no collision breaks them.
  void settle() { step(static_cast<int>(ExplodeBlock::kSettleSeconds * 60.0) + 1); }
  // A collision with that relative speed, as the physics would report it.
  void hit(const std::string& name, float speed) {
    object(name).sendCollisionEnter(gr::Collision{.collider = nullptr,
                                                  .gameObject = &object("Ball"),
                                                  .rigidbody = nullptr,
                                                  .relativeVelocity = {0.0f, 0.0f, speed},
                                                  .contacts = {}});
  }
};

TEST_F(ExplodeBlockTest, BreaksOnlyAboveItsHealth) {
  struct Case {
    const char* tag;
    int health;
    float speed;
    bool breaks;
  };
  const Case cases[] = {{"Glass", 4, 4.0f, false},   {"Glass", 4, 4.01f, true}, {"Explode", 4, 4.0f, false},
                        {"Explode", 4, 4.01f, true}, {"Glass", 9, 8.5f, false}, {"Glass", 9, 9.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
    load(LevelOptions().with(breakable("Block", c.tag, {-5, 3, -5}, c.health)));
    settle();
    hit("Block", c.speed);
    step();
    EXPECT_EQ(!exists("Block"), c.breaks);
    EXPECT_EQ(explodePrize() > 0, c.breaks);
    const int kind = std::string(c.tag) == "Glass" ? kGlassParticle : kTNTParticle;
    EXPECT_EQ(playing(kind).size(), c.breaks ? 1u : 0u);
  }
}

TEST_F(ExplodeBlockTest, TwoBoxesInRangeGoOffInOneFrameEachOnceWithOnePrize) {
  load(LevelOptions().with(breakable("TNT A", "Explode", {-5, 0.5f, -5}) +
                           breakable("TNT B", "Explode", {-3, 0.5f, -5}) +
                           breakable("TNT Far", "Explode", {8, 0.5f, 8})));
  settle();
  hit("TNT A", 6.0f);
  EXPECT_TRUE(object("TNT A").getComponent<ExplodeBlock>()->Exploded());
  EXPECT_TRUE(object("TNT B").getComponent<ExplodeBlock>()->Exploded());
  EXPECT_FALSE(object("TNT Far").getComponent<ExplodeBlock>()->Exploded());
  step();
  EXPECT_FALSE(exists("TNT A"));
  EXPECT_FALSE(exists("TNT B"));
  EXPECT_TRUE(exists("TNT Far"));
  EXPECT_EQ(playing(kTNTParticle).size(), 2u) << "each blast once";
  EXPECT_EQ(explodePrize(), 2) << "one prize, for the box that was hit";
}

TEST_F(ExplodeBlockTest, GlassInABlastBreaksWhateverItsHealthUnlessItHasNoBody) {
  load(LevelOptions().with(breakable("TNT", "Explode", {-5, 0.5f, -5}) +
                           breakable("Strong Glass", "Glass", {-3, 0.5f, -5}, 1000) +
                           breakable("Bodiless Glass", "Glass", {-5, 0.5f, -3}, 1, false)));
  settle();
  hit("TNT", 5.0f);
  step();
  EXPECT_FALSE(exists("Strong Glass"));
  EXPECT_TRUE(exists("Bodiless Glass"));
  EXPECT_EQ(playing(kGlassParticle).size(), 1u);
}

TEST_F(ExplodeBlockTest, ABlastThrowsTheBallAndBlocksButNeverHolesTeleportsOrTheGoal) {
  std::string spared;
  float x = -6.5f;
  for (const char* tag : {"Hole", "Teleport", "Goal", "Untagged"})
    spared += box(std::string("Spared ") + tag, tag, {x += 1.0f, 3, -3.5f}, gr::Vec3(0.5f));
  load(LevelOptions().with(breakable("TNT", "Explode", {-5, 3, -5}) + box("Stone", "Neutral", {-7, 3, -5}) + spared));
  for (const char* name : {"Spared Hole", "Spared Teleport", "Spared Goal", "Spared Untagged", "Stone"}) {
    bodyOf(name).useGravity = false;
    bodyOf(name).setVelocity(gr::Vec3(0.0f));
  }
  bodyOf("TNT").useGravity = false;
  settle();
  placeBall({-5, 3, -7});
  body().useGravity = false;
  hit("TNT", 5.0f);
  step();
  EXPECT_GT(glm::length(body().velocity()), 1.0f) << "the ball is thrown";
  EXPECT_LT(body().velocity().z, -1.0f) << "away from the blast";
  EXPECT_GT(glm::length(bodyOf("Stone").velocity()), 1.0f);
  for (const char* tag : {"Hole", "Teleport", "Goal", "Untagged"})
    EXPECT_EQ(bodyOf(std::string("Spared ") + tag).velocity(), gr::Vec3(0.0f)) << tag;
}

// The level's own TNT boxes, as a designer stacks them: `gap` between one box and the next.
std::string tntStack(int boxes, float x, float gap, float bottom = 0.5f) {
  std::string s;
  for (int i = 0; i < boxes; ++i)
    s += ",\n  {\"template\": \"Objects/TNT Box\", \"name\": \"TNT " + std::to_string(x) + " " + std::to_string(i) +
         "\", \"position\": [" + std::to_string(x) + ", " +
         std::to_string(bottom + (1.0f + gap) * static_cast<float>(i)) + ", -6]}";
  return s;
}

TEST_F(ExplodeBlockTest, StackedTntSettlesAtLoadAndStaysForFiveSeconds) {
  // Flush, 5 cm and 10 cm apart: the top of the last stack lands at about 2.1 m/s, over
  // the boxes' health of 2, a fall of the stack onto itself and not an impact.
  const float gaps[] = {0.0f, 0.05f, 0.1f};
  std::string stacks;
  for (int i = 0; i < 3; ++i) stacks += tntStack(3, -6.0f + 4.0f * static_cast<float>(i), gaps[i]);
  load(LevelOptions().with(stacks));
  step(300);
  EXPECT_TRUE(playing(kTNTParticle).empty());
  EXPECT_EQ(explodePrize(), 0);
  for (int i = 0; i < 3; ++i)
    for (int box = 0; box < 3; ++box) {
      const std::string name =
          "TNT " + std::to_string(-6.0f + 4.0f * static_cast<float>(i)) + " " + std::to_string(box);
      SCOPED_TRACE(name);
      ASSERT_TRUE(exists(name));
      EXPECT_NEAR(object(name).transform().position().y, 0.5f + static_cast<float>(box), 0.02f);
    }
}

TEST_F(ExplodeBlockTest, ABoxDroppedOntoAStackStillBlowsItUp) {
  // Dropped from 3 m over the stack's top it lands at about 7.7 m/s, after 0.78 s.
  load(LevelOptions().with(tntStack(2, -5.0f, 0.0f) + tntStack(1, -5.0f, 0.0f, 5.5f)));
  const int before = explodePrize();
  step(40);
  EXPECT_TRUE(exists("TNT -5.000000 1"));
  step(20);
  EXPECT_FALSE(exists("TNT -5.000000 0"));
  EXPECT_FALSE(exists("TNT -5.000000 1"));
  EXPECT_EQ(playing(kTNTParticle).size(), 3u);
  EXPECT_GT(explodePrize(), before) << "the landing broke the box it hit";
}

TEST_F(ExplodeBlockTest, WhileSettlingNoCollisionBreaksABlock) {
  load(LevelOptions().with(breakable("Block", "Glass", {-5, 0.5f, -5})));
  hit("Block", 10.0f);
  step();
  EXPECT_TRUE(exists("Block"));
  settle();
  hit("Block", 10.0f);
  step();
  EXPECT_FALSE(exists("Block"));
}

class BounceMeTest : public ObjectsTest {
 protected:
  void SetUp() override {
    load(LevelOptions().with(
        box("Bouncer", "Neutral", {-5, 3, -5}, gr::Vec3(1.0f), true, R"(, {"type": "BounceMe", "pushUp": 1})") +
        box("Prop", "Untagged", {5, 3, 5})));
    bodyOf("Bouncer").useGravity = false;
    bodyOf("Bouncer").setVelocity(gr::Vec3(0.0f));
  }
  void touch(const std::string& by) {
    object("Bouncer").sendCollisionEnter(gr::Collision{
        .collider = nullptr, .gameObject = &object(by), .rigidbody = nullptr, .relativeVelocity = {}, .contacts = {}});
  }
};

TEST_F(BounceMeTest, UntaggedTouchesLeaveItStill) {
  touch("Prop");
  step();
  EXPECT_EQ(bodyOf("Bouncer").velocity(), gr::Vec3(0.0f));
}

TEST_F(BounceMeTest, TheBallMakesItHopStraightUpWithStrength200To499) {
  int least = 1000, most = 0;
  for (int i = 0; i < 200; ++i) {
    bodyOf("Bouncer").setVelocity(gr::Vec3(0.0f));
    touch("Ball");
    step();
    const gr::Vec3 v = bodyOf("Bouncer").velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    // A continuous push for one step of 1/60 s on a body of mass 1.
    const int strength = static_cast<int>(std::lround(v.y * 60.0f));
    least = std::min(least, strength);
    most = std::max(most, strength);
  }
  EXPECT_GE(least, 200);
  EXPECT_LE(most, 499);
  EXPECT_LT(least, 230);
  EXPECT_GT(most, 470);
}

}  // namespace
}  // namespace game::test
