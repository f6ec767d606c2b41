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
