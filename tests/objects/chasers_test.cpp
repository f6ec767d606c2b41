// Chasers: no push in the air, a cylinder rolls only on its side, every chase ends with
// a dead ball or a won level, the zone switches chasers but never the always-active
// ones, and the push fades to nothing at the desired speed.
#include <ostream>

#include "objects/chaser.h"
#include "objects/cylinder_movement.h"
#include "objects/sphere_movement.h"
#include "objects_fixture.h"
#include "platform/core/transform.h"

namespace game::test {
namespace {

// A sphere chaser of radius 0.5, frictionless so that only its push moves it.
std::string sphere(const std::string& name, gr::Vec3 at, bool alwaysActive, bool active) {
  return R"(,
  {"name": ")" +
         name + R"(", "tag": "Neutral", "position": )" + ObjectsTest::vec(at) + R"(, "components": [
     {"type": "Rigidbody", "useGravity": false},
     {"type": "SphereCollider", "radius": 0.5, "material": {"dynamicFriction": 0, "staticFriction": 0}},
     {"type": "BumpSounds"},
     {"type": "SphereMovement", "desiredSpeed": 10, "forceConstant": 600, "activate": )" +
         (active ? "true" : "false") + R"(},
     {"type": "Chaser", "isAlwaysActive": )" +
         (alwaysActive ? "true" : "false") + "}]}";
}

// A cylinder chaser of radius 0.5 and length 2, turned by `euler`, held in place but free to turn.
std::string cylinder(const std::string& name, gr::Vec3 at, gr::Vec3 euler, bool giant = false) {
  return R"(,
  {"name": ")" +
         name + R"(", "tag": "Neutral", "position": )" + ObjectsTest::vec(at) + R"(, "rotation": )" +
         ObjectsTest::vec(euler) +
         R"(, "components": [
     {"type": "Rigidbody", "useGravity": false},
     {"type": "CylinderCollider", "radius": 0.5, "height": 2},
     {"type": "BumpSounds", "isGiant": )" +
         (giant ? "true" : "false") + R"(},
     {"type": "CylinderMovement", "desiredSpeed": 10, "forceConstant": 600, "activate": true},
     {"type": "Chaser", "isAlwaysActive": true}]})";
}

const std::string kZone = R"(,
  {"name": "Chase Zone", "position": [-6, 1, -6], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 6]}, {"type": "BallChaserTrigger"}]})";

class ChaserTest : public ObjectsTest {
 protected:
  float speed(const std::string& name) { return glm::length(bodyOf(name).velocity()); }
  void hold(const std::string& name) {
    bodyOf(name).setVelocity(gr::Vec3(0.0f));
    bodyOf(name).setAngularVelocity(gr::Vec3(0.0f));
  }
};

TEST(CylinderSide, OnItsSideWithinThreeDegreesOf90Or270AboutXOrZ) {
  struct Case {
    float x, z;
    bool onSide;
  };
  const Case cases[] = {{0, 0, false},   {0, 89, true},  {89, 0, true},  {0, 271, true},  {271, 0, true},
                        {0, 87, false},  {0, 93, false}, {87, 0, false}, {93, 0, false},  {0, 267, false},
                        {0, 273, false}, {0, -89, true}, {0, 449, true}, {45, 45, false}, {180, 90.5f, true}};
  for (const Case& c : cases) EXPECT_EQ(CylinderMovement::LiesOnItsSide(c.x, c.z), c.onSide) << c.x << ", " << c.z;
}

TEST_F(ChaserTest, ACylinderRollsOnlyWhenTurnedOntoItsSide) {
  struct Case {
    gr::Vec3 euler;
    bool rolls;
  };
  const Case cases[] = {{{0, 0, 0}, false},  {{0, 0, 89}, true},     {{0, 0, 271}, true},   {{89, 0, 0}, true},
                        {{271, 0, 0}, true}, {{0, 0, 86.5f}, false}, {{0, 0, 93.5f}, false}};
  // (Exactly 87 and 93 are pinned above: a turn read back through a quaternion may land a
  // hair inside the bound.)
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.euler.x) + ", " + std::to_string(c.euler.z));
    // Held just clear of the floor (the probe still reaches it), so the floor cannot turn it.
    load(LevelOptions().ballAt({0, 0.5f, 5}).with(cylinder("Roller", {-5, 0.6f, -5}, c.euler)));
    step(10);
    EXPECT_EQ(object("Roller").getComponent<CylinderMovement>()->isHorizontal, c.rolls);
    EXPECT_EQ(speed("Roller") > 0.2f, c.rolls);
    if (c.rolls) {
      const gr::Vec3 v = bodyOf("Roller").velocity();
      EXPECT_GT(glm::dot(v, ball().transform().position() - gr::Vec3(-5, 0.6f, -5)), 0.0f) << "toward the ball";
      EXPECT_LT(std::min(std::abs(v.x), std::abs(v.z)), 1e-3f) << "along its rolling direction only";
    }
  }
}

TEST_F(ChaserTest, ASphereInTheAirIsNotPushedUntilTheGroundIsWithinItsScale) {
  load(LevelOptions().with(sphere("Sphere", {-5, 3, -5}, true, true)));
  step(20);
  EXPECT_EQ(speed("Sphere"), 0.0f);
  object("Sphere").transform().setPosition({-5, 0.9f, -5});  // the floor 0.9 below, within its scale 1
  step(2);
  EXPECT_GT(speed("Sphere"), 0.1f);
  const gr::Vec3 v = bodyOf("Sphere").velocity();
  EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(ball().transform().position() - gr::Vec3(-5, 0.9f, -5))), 0.99f);
}

TEST_F(ChaserTest, EveryChaseEndsWhenTheBallDiesOrWins) {
  for (const char* ending : {"dies", "wins"}) {
    SCOPED_TRACE(ending);
    load(LevelOptions()
             .ballAt({-5, 0.5f, 5})
             .with(sphere("Sphere", {5, 0.5f, -5}, true, true) + cylinder("Roller", {-5, 0.5f, -5}, {0, 0, 90}) +
                   cylinder("Giant", {5, 0.5f, 5}, {0, 0, 90}, true)));
    step(5);
    ASSERT_GT(speed("Sphere"), 0.1f);
    ASSERT_GT(speed("Roller"), 0.1f);
    if (std::string(ending) == "dies")
      ball().isAlive = false;
    else
      ball().win = true;
    step();  // each chase notices at its next step
    for (const char* name : {"Sphere", "Roller", "Giant"}) hold(name);
    step(10);
    for (const char* name : {"Sphere", "Roller", "Giant"}) EXPECT_LT(speed(name), 1e-3f) << name;
  }
}

TEST_F(ChaserTest, TheZoneSwitchesChasersButNeverAnAlwaysActiveOne) {
  load(LevelOptions().with(kZone + sphere("Zoned", {-6, 0.5f, -6}, false, false) +
                           sphere("Always", {-6, 0.5f, -4}, true, true) +
                           sphere("Dormant", {-4, 0.5f, -6}, true, false)));
  step(2);
  auto movement = [&](const char* name) { return object(name).getComponent<SphereMovement>(); };
  EXPECT_TRUE(movement("Zoned")->activate) << "switched on inside the zone";
  EXPECT_FALSE(movement("Dormant")->activate) << "an always-active chaser is not switched on by the zone";
  EXPECT_LT(speed("Dormant"), 1e-3f);
  for (const char* name : {"Zoned", "Always"}) object(name).transform().setPosition({8, 0.5f, 8});
  step(3);
  EXPECT_FALSE(movement("Zoned")->activate) << "switched off on leaving";
  EXPECT_TRUE(movement("Always")->activate) << "an always-active chaser is not switched off by the zone";
}

TEST_F(ChaserTest, ThePushFadesToNothingAtTheDesiredSpeed) {
  load(LevelOptions().with(sphere("Sphere", {-5, 4, -5}, false, false)));
  SphereMovement& movement = *object("Sphere").getComponent<SphereMovement>();
  struct Case {
    float startSpeed;
    float gained;  // 600 x (1/60 frame) x fade, over one 1/60 s step, mass 1
  };
  for (const Case& c : {Case{0, 10.0f / 60.0f}, Case{5, 5.0f / 60.0f}, Case{10, 0}, Case{12, 0}}) {
    SCOPED_TRACE(c.startSpeed);
    bodyOf("Sphere").setVelocity({c.startSpeed, 0, 0});
    bodyOf("Sphere").drag = 3;
    movement.Move({1, 0, 0});
    EXPECT_EQ(bodyOf("Sphere").drag, 0.0f) << "a full push takes the drag off";
    step();
    EXPECT_NEAR(bodyOf("Sphere").velocity().x - c.startSpeed, c.gained, 1e-3f);
  }
  movement.Move({0, 0, 0});
  EXPECT_EQ(bodyOf("Sphere").drag, movement.maximumDrag) << "no push: full drag";
}

}  // namespace
}  // namespace game::test
