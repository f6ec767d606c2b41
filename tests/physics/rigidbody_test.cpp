// rigidbody_test.cpp -- bodies at rest, falling, pushed, teleported, dragged and spun.
#include "physics_fixture.h"

namespace gr::test {
namespace {

using RigidbodyTest = PhysicsTest;

// The ball starts exactly touching the floor, so the solver has nothing to push apart and any
// movement comes from jitter or drift.
TEST_F(RigidbodyTest, SphereRestingOnBoxFloorStaysPutWithOneContact) {
  floor();
  GameObject& b = ball("Ball", {1, 0.5f, 2});
  // Attached before the first step: the enter is reported once, when contact begins, and a log
  // added later would miss it.
  ContactLog& l = log(b);
  // Five seconds at 60 steps a second, so that even a small drift per step would add up past the
  // tolerances.
  t.step(300);
  const Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 1e-2f);
  EXPECT_NEAR(p.z, 2.0f, 1e-3f);
  EXPECT_LT(glm::length(b.getComponent<Rigidbody>()->velocity()), 1e-3f);
  // Resting contact must not flicker into exits and new enters.
  EXPECT_EQ(l.whats(), std::vector<std::string>{"collision enter Floor"});
}

TEST_F(RigidbodyTest, FallsUnderGravityOnlyWhenAskedTo) {
  GameObject& falling = ball("Falling", {0, 10, 0});
  // The last argument turns gravity off. An x of 5 keeps the two balls from touching.
  GameObject& floating = ball("Floating", {5, 10, 0}, false);
  // Semi-implicit steps move by the already updated velocity, so 60 of them fall 9.81 / 3600 * (60
  // * 61 / 2) = 4.987, against 4.905 by the formula. The difference of 0.082 is why the height is
  // allowed 0.1.
  t.step(60);
  // One second of free fall: y = 10 - g/2 (semi-implicit steps fall a little further).
  EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f, 0.1f);
  // Velocity gains g/60 in each step with no such error, so it can be held to a much tighter
  // tolerance.
  EXPECT_NEAR(falling.getComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, NothingMovesWhileTimeStands) {
  GameObject& b = ball("Ball", {0, 10, 0});
  engine().time().timeScale = 0.0f;
  t.step(30);
  EXPECT_FLOAT_EQ(b.transform().position().y, 10.0f);
  // Tells "no step ran" apart from steps that ran and happened to leave the ball in place.
  EXPECT_EQ(physics->stepCount(), 0u);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 push;
  // Zero for Force and Acceleration, which act during the step; Impulse and VelocityChange act
  // inside the call.
  Vec3 atOnce;     // velocity right after the call
  Vec3 afterStep;  // velocity after one step
  // GoogleTest finds this by argument-dependent lookup and prints a failing case with it instead
  // of dumping raw bytes.
  friend void PrintTo(const ForceCase& c, std::ostream* os) {
    const auto xyz = [os](Vec3 v) { *os << v.x << "," << v.y << "," << v.z; };
    *os << "push ";
    xyz(c.push);
    *os << " -> ";
    xyz(c.atOnce);
    *os << " then ";
    xyz(c.afterStep);
  }
};

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsDocumented) {
  const ForceCase& c = GetParam();
  GameObject& b = ball("Ball", {0, 5, 0}, false);
  auto* rb = b.getComponent<Rigidbody>();
  // Any mass but 1 would do: it separates the modes that divide by mass from the two that ignore
  // it.
  rb->mass = 2.0f;
  rb->addForce(c.push, c.mode);
  EXPECT_NEAR(glm::length(rb->velocity() - c.atOnce), 0.0f, 1e-5f);
  t.step(1);
  EXPECT_NEAR(glm::length(rb->velocity() - c.afterStep), 0.0f, 1e-5f);
  t.step(1);  // continuous forces last one step only
  EXPECT_NEAR(glm::length(rb->velocity() - c.afterStep), 0.0f, 1e-5f);
}

// With mass 2 and a step of 1/60 s each row ends at 0.5: Force 60 / 2 / 60, Acceleration 30 / 60,
// Impulse 1 / 2, and VelocityChange 0.5 as given. Changing the mass or the step rate means working
// these out again.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {60, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {0, 0, 30}, {0, 0, 0}, {0, 0, 0.5f}},
                      ForceCase{"Impulse", ForceMode::Impulse, {1, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {0, 0.5f, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDragTimesStepEachStep) {
  GameObject& b = ball("Ball", {0, 5, 0}, false);
  auto* rb = b.getComponent<Rigidbody>();
  rb->drag = 1.0f;
  rb->setVelocity({10, 0, 0});
  t.step(60);
  // (60/61)^60 gives about 3.709, while continuous decay, 10 * exp(-1), gives 3.679. The tolerance
  // of 1e-3 therefore pins the per-step formula, not just the general slowing.
  const float expected = 10.0f * std::pow(1.0f / (1.0f + 1.0f / 60.0f), 60.0f);
  EXPECT_NEAR(rb->velocity().x, expected, 1e-3f);
}

TEST_F(RigidbodyTest, SpinIsCappedAtMaxAngularVelocity) {
  GameObject& b = ball("Ball", {0, 5, 0}, false);
  auto* rb = b.getComponent<Rigidbody>();
  // With angular drag left on, the spin would sink below the cap and the last check would fail.
  rb->angularDrag = 0.0f;
  rb->setAngularVelocity({0, 100, 0});
  // Read before any step: the setter itself clamps 100 down to 7.
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-5f);
  // The torque turns about z while the ball spins about y, so the cap has to limit the length of
  // the whole vector, not each axis by itself.
  rb->addTorque({0, 0, 1000}, ForceMode::Force);
  t.step(5);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-4f);
}

TEST_F(RigidbodyTest, TeleportKeepsVelocityAndSpin) {
  GameObject& b = ball("Ball", {0, 5, 0}, false);
  auto* rb = b.getComponent<Rigidbody>();
  rb->angularDrag = 0.0f;
  rb->setVelocity({3, 0, 0});
  rb->setAngularVelocity({0, 2, 0});
  t.step(10);
  // Writing the transform between steps moves the body. The jump must not be turned into velocity,
  // nor be overwritten by the body's old pose; the next step then adds 3/60 = 0.05, giving x =
  // -19.95.
  b.transform().setPosition({-20, 8, 1});
  t.step(1);
  EXPECT_NEAR(b.transform().position().x, -20.0f + 3.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(b.transform().position().y, 8.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, SlowRollingBallKeepsRollingAndOnlyARestingOneSleeps) {
  floor();
  GameObject& b = ball("Ball", {0, 0.5f, 0});
  auto* rb = b.getComponent<Rigidbody>();
  rb->angularDrag = 0.0f;
  // Half a second to settle on the floor before the roll starts.
  t.step(30);
  rb->setVelocity({0.08f, 0, 0});
  // Rolling without slipping needs v = spin * radius: 0.16 * 0.5 = 0.08. Any mismatch would make
  // friction change the speed checked below.
  rb->setAngularVelocity({0, 0, -0.16f});  // rolling along +x
  t.step(300);
  EXPECT_FALSE(rb->isSleeping());
  // 300 steps at 0.08 cover 0.4, so 0.35 leaves little room for a ball that was slowed or put to
  // sleep on the way.
  EXPECT_GT(b.transform().position().x, 0.35f);
  EXPECT_NEAR(rb->velocity().x, 0.08f, 0.005f);
  // Left alone at rest it does sleep, and a push wakes it.
  rb->setVelocity({0, 0, 0});
  rb->setAngularVelocity({0, 0, 0});
  t.step(200);
  EXPECT_TRUE(rb->isSleeping());
  rb->addForce({0, 0, 1}, ForceMode::Impulse);
  t.step(1);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_GT(b.transform().position().z, 0.0f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnesAndIsNotPushed) {
  floor();
  GameObject& pusher = engine().createObject("Pusher");
  pusher.transform().setPosition({-3, 0.5f, 0});
  pusher.addComponent<BoxCollider>();
  auto* prb = pusher.addComponent<Rigidbody>();
  prb->isKinematic = true;
  GameObject& b = ball("Ball", {0, 0.5f, 0});
  t.step(10);
  for (int i = 0; i < 120; ++i) {
    // The target is taken from the current position and must be set anew before each step. The
    // body's velocity comes from this move: 2/60 in 1/60 s is 2.
    prb->movePosition(pusher.transform().position() + Vec3(2.0f / 60.0f, 0, 0));
    t.step(1);
  }
  // 120 moves of 2/60 make 4, from -3 to 1. The box reaches 0.5 further and the ball's radius is
  // 0.5, so the ball's centre belongs at 2 or beyond; the bound of 1.9 allows for a little
  // overlap.
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(prb->velocity().x, 2.0f, 1e-3f);
  EXPECT_GT(b.transform().position().x, 1.9f);  // pushed ahead of the pusher's face
}

TEST_F(RigidbodyTest, ChildColliderMovesWithItsBodyAndReportsOnBoth) {
  floor();
  GameObject& body = engine().createObject("Body");
  body.transform().setPosition({0, 3, 0});
  // The body has no collider of its own; the child's box alone gives it shape and support.
  auto* rb = body.addComponent<Rigidbody>();
  GameObject& part = engine().createObject("Part", &body.transform());
  part.transform().setLocalPosition({2, 0, 0});
  part.addComponent<BoxCollider>();
  ContactLog& bodyLog = log(body);
  ContactLog& partLog = log(part);
  // The fall of 2.5 takes about 0.71 s, so two seconds leave time to settle.
  t.step(120);
  // The part landed: it holds the body up, half its size above the floor.
  EXPECT_NEAR(part.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(part.transform().position().x, 2.0f, 0.02f);
  // Were the centre of mass at the body's own origin, a support at x = 2 would let it tip over and
  // both x values would shift.
  EXPECT_NEAR(body.transform().position().x, 0.0f, 0.02f);
  // Its centre of mass is the part's centre.
  EXPECT_NEAR(rb->worldCenterOfMass().x, 2.0f, 0.02f);
  EXPECT_NEAR(part.getComponent<BoxCollider>()->bounds().min.y, 0.0f, 0.02f);
  EXPECT_EQ(partLog.whats(), std::vector<std::string>{"collision enter Floor"});
  EXPECT_EQ(bodyLog.whats(), std::vector<std::string>{"collision enter Floor"});
  EXPECT_EQ(part.getComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(RigidbodyTest, ColliderTakenOffItsBodyBecomesStatic) {
  GameObject& body = ball("Body", {0, 3, 0}, false);
  GameObject& part = engine().createObject("Part", &body.transform());
  part.transform().setLocalPosition({3, 0, 0});
  part.addComponent<BoxCollider>();
  body.getComponent<Rigidbody>()->setVelocity({0, 0, 1});
  t.step(30);
  part.transform().setParent(nullptr);
  // Read after the parent is removed, so the check only asks that the part stays where it was at
  // that moment.
  const Vec3 left = part.transform().position();
  t.step(30);
  EXPECT_EQ(part.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(part.transform().position(), left);
  EXPECT_NEAR(part.getComponent<BoxCollider>()->bounds().center().z, left.z, 1e-4f);
  // One second at speed 1: losing the part neither stops nor slows the body.
  EXPECT_NEAR(body.transform().position().z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace gr::test
