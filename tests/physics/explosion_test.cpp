// explosion_test.cpp -- the explosion push: fall-off with distance, direction from
// the lowered centre, and its one-step effect on a body.
#include "platform/physics/explosion.h"
#include "physics_fixture.h"

namespace gr::test {
namespace {

// Strength falls linearly with distance from the true centre, while direction is taken from a
// centre lowered by `up`. A body at (2.5, 0, 0) with radius 5 and up 2.5 gets 400 * (1 - 2.5 / 5)
// = 200, aimed away from (0, -2.5, 0), so 45 degrees upwards.
struct FallOff {
  const char* name;
  float radius;
  Vec3 body;
  float up;
  Vec3 expected;
  friend void PrintTo(const FallOff& c, std::ostream* os) {
    const auto xyz = [os](Vec3 v) { *os << v.x << "," << v.y << "," << v.z; };
    *os << "radius " << c.radius << ", body at ";
    xyz(c.body);
    *os << ", up " << c.up << " -> ";
    xyz(c.expected);
  }
};

class ExplosionFallOff : public ::testing::TestWithParam<FallOff> {};

TEST_P(ExplosionFallOff, StrengthAndDirection) {
  const FallOff& c = GetParam();
  const Vec3 f = explosionForce(400.0f, {0, 0, 0}, c.radius, c.up, c.body);
  EXPECT_NEAR(f.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(f.y, c.expected.y, 1e-3f);
  EXPECT_NEAR(f.z, c.expected.z, 1e-3f);
}

const float kDiag = 200.0f / std::sqrt(2.0f);  // half strength, 45 degrees up

// Radius 0 switches the fall-off off rather than dividing by it. A body exactly at the lowered
// centre has no direction to be pushed in, so it gets zero force even though it lies within the
// radius.
INSTANTIATE_TEST_SUITE_P(Cases, ExplosionFallOff,
                         ::testing::Values(FallOff{"AtCentreFullAndStraightUp", 5, {0, 0, 0}, 1, {0, 400, 0}},
                                           FallOff{"HalfRadiusHalfStrength", 5, {2.5f, 0, 0}, 0, {200, 0, 0}},
                                           FallOff{
                                               "HalfRadiusLiftedByModifier", 5, {2.5f, 0, 0}, 2.5f, {kDiag, kDiag, 0}},
                                           FallOff{"AtRadiusNothing", 5, {0, 0, 5}, 1, {0, 0, 0}},
                                           FallOff{"BeyondRadiusNothing", 5, {0, 0, 7}, 1, {0, 0, 0}},
                                           FallOff{"RadiusZeroFullAtAnyDistance", 0, {0, 0, 100}, 0, {0, 0, 400}},
                                           FallOff{"RadiusZeroAtCentrePushesUp", 0, {0, 0, 0}, 1, {0, 400, 0}},
                                           FallOff{"AtLoweredCentreNoDirection", 5, {0, -1, 0}, 1, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

using ExplosionBody = PhysicsTest;

TEST_F(ExplosionBody, PushesForOneStepTowardsTheCentreOfMass) {
  GameObject& b = ball("Crate", {3, 0, 4}, false);  // 5 from the centre
  auto* rb = b.getComponent<Rigidbody>();
  rb->mass = 2.0f;
  // Gravity is off for this ball, so the velocity read below comes from the blast alone.
  rb->addExplosionForce(600.0f, {0, 0, 0}, 10.0f);
  t.step(1);
  // Half strength (300 N) for one step on 2 kg: 2.5 m/s, along (3, 0, 4) / 5.
  EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
  t.step(5);
  // Five further steps leave the speed unchanged, which shows that the force was not applied
  // again.
  EXPECT_NEAR(glm::length(rb->velocity()), 2.5f, 1e-4f);
}

TEST_F(ExplosionBody, ImpulseModeActsAtOnce) {
  GameObject& b = ball("Crate", {0, 0, 0}, false);
  auto* rb = b.getComponent<Rigidbody>();
  // Radius 0 gives the full 3 at the centre, and the lowered centre points it straight up. The
  // velocity is read without a step in between, since an impulse changes it immediately.
  rb->addExplosionForce(3.0f, {0, 0, 0}, 0.0f, 1.0f, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace gr::test
