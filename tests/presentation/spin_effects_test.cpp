// The two small spin effects: a random turn each time an effect object is enabled,
// and a fixed-rate spin ticking on game time.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "presentation/game_random.h"
#include "presentation/presentation_components.h"
#include "presentation/random_particle_rotation.h"
#include "presentation/rotation.h"
#include "test_engine.h"

namespace game::test {
namespace {

// Degrees between two orientations (float noise near 0 is a few hundredths).
float angleBetween(gr::Quat a, gr::Quat b) {
  // The dot product of unit quaternions is the cosine of half the angle: 0.7071 gives 45, doubled
  // to 90 degrees. The absolute value is there because q and -q are the same orientation, and the
  // min keeps rounding above 1 from making acos return NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class SpinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPresentationComponents();
    t.emptyScene();
  }
  gr::test::TestEngine t;
};

TEST_F(SpinTest, RandomTurnAboutTheFlaggedAxesInTheOrderXYZ) {
  const gr::Vec3 start(10, 20, 30);
  struct Case {
    bool x, y, z;
  };
  for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << c.y << c.z);
    // What the component must do, replayed with the same draws.
    seedRandom(7);
    gr::GameObject& model = t->createObject("Model");
    model.transform().setLocalEulerAngles(start);
    // A draw is used up only for a flagged axis, so with y alone the first draw goes to y. The
    // angles are read back after each turn, since every turn builds on the orientation the last
    // one left.
    for (int axis = 0; axis < 3; ++axis) {
      if (!(axis == 0 ? c.x : axis == 1 ? c.y : c.z)) continue;
      gr::Vec3 e = model.transform().localEulerAngles();
      e[axis] += randomValue() * 360.0f;
      model.transform().setLocalEulerAngles(e);
    }

    // The same seed again, so the component gets the draws the model used.
    seedRandom(7);
    gr::GameObject& effect = t->createObject("Effect");
    effect.setActive(false);  // fields first, then the first enable
    effect.transform().setLocalEulerAngles(start);
    auto* turn = effect.addComponent<RandomParticleRotation>();
    turn->x = c.x;
    turn->y = c.y;
    turn->z = c.z;
    effect.setActive(true);
    EXPECT_LT(angleBetween(effect.transform().localRotation(), model.transform().localRotation()), 0.2f);
    // With no axis flagged the start orientation must survive, checked here without relying on the
    // model.
    if (!c.x && !c.y && !c.z) {
      EXPECT_LT(angleBetween(effect.transform().localRotation(), gr::quatFromEuler(start)), 0.2f);
    }
  }
}

TEST_F(SpinTest, EveryEnableTurnsAgain) {
  gr::GameObject& effect = t->createObject("Effect");
  // The flag is set after addComponent returns, so the turn measured below comes from switching
  // the object off and on.
  effect.addComponent<RandomParticleRotation>()->y = true;
  const gr::Quat first = effect.transform().localRotation();
  effect.setActive(false);
  effect.setActive(true);
  EXPECT_GT(angleBetween(effect.transform().localRotation(), first), 0.2f);
}

class RotationTest : public SpinTest {
 protected:
  void SetUp() override {
    SpinTest::SetUp();
    spinner = t->createObject("Spinner").addComponent<rotation>();
    spinner->yRotation = 0.5f;
  }
  float yaw() const { return spinner->transform().localEulerAngles().y; }
  rotation* spinner = nullptr;
};

TEST_F(RotationTest, TicksAboutSixtyTimesASecondOnGameTime) {
  t.stepSeconds(1.0);
  EXPECT_NEAR(yaw(), 30.0f, 1.0f);  // 0.5 degrees a tick, a tick every 0.0167 s
  // Engine steps go on at time scale 0 but game time stands still, so no tick may come due.
  t->time().timeScale = 0.0f;
  const float paused = yaw();
  t.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(yaw(), paused) << "turned while the game was paused";
}

TEST_F(RotationTest, ClickOnDoublesTheSpinAndClickOffStopsEverySchedule) {
  t.step();
  spinner->clickOn();
  const float before = yaw();
  t.stepSeconds(0.5);
  // One schedule gives about 30 ticks of 0.5 degrees in half a second, 15 degrees; clickOn on a
  // running spinner makes it 30.
  EXPECT_NEAR(yaw() - before, 30.0f, 2.0f);
  spinner->clickOff();
  const float stopped = yaw();
  t.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(yaw(), stopped);
}

TEST_F(RotationTest, DisablingCancelsAndOnlyClickOnStartsAgain) {
  t.stepSeconds(0.2);
  spinner->setEnabled(false);
  spinner->setEnabled(true);
  // Read after re-enabling, so any turn from here on would mean that enabling had restarted the
  // spin.
  const float held = yaw();
  t.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(yaw(), held);
  spinner->clickOn();
  t.stepSeconds(0.5);
  // 15 degrees is the single rate: the schedule cancelled by disabling did not come back beside
  // the new one.
  EXPECT_NEAR(yaw() - held, 15.0f, 1.0f);
}

}  // namespace
}  // namespace game::test
