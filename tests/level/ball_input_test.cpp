// ball_input_test.cpp -- the stick's dead zones, the idle drag, the driving impulse,
// the jump test and the pause button, in a running level.
#include <cmath>

#include <ostream>

#include "level_fixture.h"

namespace game::test {
namespace {

constexpr float kEps = 1e-4f;

// A level whose ball hangs still in the air, so only the rules under test move it.
class FloatingBallTest : public LevelTest {
 protected:
  void SetUp() override {
    loadLevel(LevelOptions().ballAt({0.0f, 3.0f, 0.0f}).ball("\"jumpPower\": 5"));
    body().useGravity = false;
    body().setVelocity(gr::Vec3{0.0f});
  }
  // The push of one physics step with the stick at (h, v), from rest: the frame that
  // reads the stick comes first, the next frame's physics step pushes.
  float pushOnce(float h, float v) {
    setStick(h, v);
    step();
    body().setVelocity(gr::Vec3{0.0f});
    step();
    return glm::length(body().velocity());
  }
  // Presses a button for one frame.
  void tap(const std::string& button) {
    pressButton(button);
    step();
    releaseButton(button);
  }
};

struct StickCase {
  float h, v;
  gr::Vec3 move;
  friend void PrintTo(const StickCase& c, std::ostream* os) { *os << "stick " << c.h << "," << c.v; }
};

class DeadZoneTest : public FloatingBallTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(DeadZoneTest, StickGivesAPureDirectionBeyondTheDeadZones) {
  const StickCase c = GetParam();
  setStick(c.h, c.v);
  step();
  EXPECT_NEAR(control().move.x, c.move.x, kEps);
  EXPECT_NEAR(control().move.y, 0.0f, kEps);
  EXPECT_NEAR(control().move.z, c.move.z, kEps);
}

const float kDiag = 1.0f / std::sqrt(0.4f * 0.4f + 0.5f * 0.5f);
INSTANTIATE_TEST_SUITE_P(Readings, DeadZoneTest,
                         ::testing::Values(StickCase{0.39f, 0.0f, {0, 0, 0}}, StickCase{0.4f, 0.0f, {1, 0, 0}},
                                           StickCase{-0.4f, 0.0f, {-1, 0, 0}}, StickCase{0.0f, 0.45f, {0, 0, 0}},
                                           StickCase{0.0f, 0.5f, {0, 0, 1}}, StickCase{0.0f, -0.5f, {0, 0, -1}},
                                           StickCase{0.45f, 0.45f, {1, 0, 0}},
                                           StickCase{0.4f, 0.5f, {0.4f * kDiag, 0, 0.5f * kDiag}},
                                           StickCase{1.0f, 1.0f, {0.70710678f, 0, 0.70710678f}}));

// The push of one physics step with the stick at (h, v), from rest. The frame that
// reads the stick comes first; the next frame's step pushes.
TEST_F(FloatingBallTest, DiagonalPushIsAsStrongAsAStraightOne) {
  const float diagonal = pushOnce(0.4f, 0.5f);
  const float straight = pushOnce(0.0f, 1.0f);
  EXPECT_GT(straight, 0.0f);
  EXPECT_NEAR(diagonal, straight, kEps);
}

struct DragCase {
  float h, v;              // stick, inside the dead zones
  float xFactor, zFactor;  // what three frames leave of the x and z velocity
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << "stick " << c.h << "," << c.v; }
};

class IdleDragTest : public FloatingBallTest, public ::testing::WithParamInterface<DragCase> {};

// Three frames of two physics steps each: the drag applies once per frame.
TEST_P(IdleDragTest, DragAppliesPerFrameOnlyOnAxesReadingExactlyZero) {
  const DragCase c = GetParam();
  setStick(c.h, c.v);
  body().setVelocity({2.0f, 0.0f, 3.0f});
  for (int i = 0; i < 3; ++i) engine().runFrame(2.0 / 60.0);
  EXPECT_NEAR(body().velocity().x, 2.0f * c.xFactor, 1e-3f);
  EXPECT_NEAR(body().velocity().z, 3.0f * c.zFactor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, IdleDragTest,
                         ::testing::Values(DragCase{0.0f, 0.0f, 0.512f, 0.512f},  // released: both drags
                                           DragCase{0.2f, 0.3f, 1.0f, 1.0f},      // held in the zone: coasts
                                           DragCase{0.0f, 0.3f, 0.512f, 1.0f},    // only x reads 0
                                           DragCase{0.2f, 0.0f, 1.0f, 0.512f}));  // only z reads 0

struct ImpulseCase {
  gr::Vec3 velocity;  // before the push
  float push;         // expected change along +x, in forceConstant x dt units
  friend void PrintTo(const ImpulseCase& c, std::ostream* os) {
    *os << "velocity " << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z;
  }
};

class DrivingImpulseTest : public FloatingBallTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(DrivingImpulseTest, PushFallsLinearlyWithTheFullSpeed) {
  const ImpulseCase c = GetParam();
  body().setVelocity(c.velocity);
  ball().Move({1.0f, 0.0f, 0.0f});
  const float dt = engine().time().deltaTime;
  EXPECT_NEAR(body().velocity().x - c.velocity.x, c.push * ball().forceConstant * dt / body().mass, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DrivingImpulseTest,
                         ::testing::Values(ImpulseCase{{0, 0, 0}, 1.0f}, ImpulseCase{{5, 0, 0}, 0.5f},
                                           ImpulseCase{{-5, 0, 0}, 0.5f},  // never brakes, never boosts more
                                           ImpulseCase{{10, 0, 0}, 0.0f}, ImpulseCase{{12, 0, 0}, 0.0f},
                                           ImpulseCase{{0, -8, 0}, 0.2f},  // falling fast: less push
                                           ImpulseCase{{6, -8, 0}, 0.0f}));

TEST_F(FloatingBallTest, LockedInputReadsNothingAndPushesNothing) {
  setStick(1.0f, 0.0f);
  step();
  settings().pauseLock = true;
  body().setVelocity({0.0f, 0.0f, 2.0f});
  setStick(0.0f, 0.0f);  // a release would drag z, were it read
  step(3);
  EXPECT_FLOAT_EQ(control().hInput, 1.0f);
  EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body().velocity().z, 2.0f);
}

struct JumpCase {
  float gap;  // from the ball's centre down to the floor's top
  bool jumps;
  friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << "gap " << c.gap; }
};

class JumpRayTest : public FloatingBallTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpRayTest, JumpNeedsGroundWithinTheRay) {
  const JumpCase c = GetParam();
  placeBall({0.0f, c.gap, 0.0f});
  step();
  tap("Jump");
  EXPECT_EQ(body().velocity().y > 1.0f, c.jumps) << "gap " << c.gap;
  // A press in the air is not remembered once the ball is back on the ground.
  body().setVelocity(gr::Vec3{0.0f});
  placeBall({0.0f, 0.5f, 0.0f});
  step(3);
  EXPECT_LT(body().velocity().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Heights, JumpRayTest,
                         ::testing::Values(JumpCase{0.5f, true}, JumpCase{0.59f, true}, JumpCase{0.61f, false},
                                           JumpCase{1.0f, false}));

TEST_F(FloatingBallTest, JumpAddsJumpPowerToTheVelocity) {
  placeBall({0.0f, 0.5f, 0.0f});
  body().setVelocity({1.0f, 0.0f, 0.0f});
  tap("Jump");
  EXPECT_NEAR(body().velocity().y, 5.0f, 0.2f);
  EXPECT_TRUE(control().canJump);
}

TEST_F(FloatingBallTest, NoJumpAfterTheWinEvenOnTheGround) {
  placeBall({0.0f, 0.5f, 0.0f});
  step();
  ball().WinGame();
  settings().pauseLock = false;  // even with the input open again
  tap("Jump");
  EXPECT_FALSE(control().allowJump);
  EXPECT_NEAR(body().velocity().y, 0.0f, 1e-3f);
}

TEST_F(FloatingBallTest, OnePressJumpsOnceEvenWhenInputLocksRightAfter) {
  placeBall({0.0f, 0.5f, 0.0f});
  step();
  pressButton("Jump");
  step();
  releaseButton("Jump");
  const float afterJump = body().velocity().y;
  settings().pauseLock = true;  // as a death or a fade would
  engine().time().timeScale = 0.0f;
  step(5);
  EXPECT_NEAR(body().velocity().y, afterJump, kEps);
}

struct PauseCase {
  bool betweenLevel;
  bool opens;
  friend void PrintTo(const PauseCase& c, std::ostream* os) { *os << (c.betweenLevel ? "between levels" : "in play"); }
};

class PauseButtonTest : public FloatingBallTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseButtonTest, Fire1OpensThePauseMenuUnlessALevelChangeRuns) {
  goal().betweenLevel = GetParam().betweenLevel;
  tap("Fire1");
  EXPECT_EQ(sceneOpen("Pause Menu"), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Flags, PauseButtonTest, ::testing::Values(PauseCase{false, true}, PauseCase{true, false}));

}  // namespace
}  // namespace game::test
