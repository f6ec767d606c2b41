// contact_events_test.cpp -- collision and trigger events: when they come, to whom,
// with what, and the leave events of colliders that go away.
#include "physics_fixture.h"

namespace gr::test {
namespace {

using ContactEventsTest = PhysicsTest;

TEST_F(ContactEventsTest, FiveMetreDropReportsImpactSpeedOnBothSides) {
  GameObject& f = floor();
  GameObject& b = ball("Ball", {0, 5.5f, 0});
  ContactLog& ballLog = log(b);
  ContactLog& floorLog = log(f);
  t.stepSeconds(2.0);
  ASSERT_GE(ballLog.entries.size(), 1u);
  const ContactLog::Entry& hit = ballLog.entries[0];
  EXPECT_EQ(hit.what, "collision enter");
  EXPECT_EQ(hit.other, "Floor");
  // sqrt(2 g h) = 9.90; whole steps land within one step's worth of speed of it.
  EXPECT_NEAR(glm::length(hit.relativeVelocity), 9.9f, 0.2f);
  EXPECT_GT(hit.relativeVelocity.y, 0.0f);  // the floor, seen from the falling ball, comes up
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.99f);  // from the floor towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.2f);
  ASSERT_GE(floorLog.entries.size(), 1u);
  EXPECT_EQ(floorLog.entries[0].other, "Ball");
  EXPECT_NEAR(glm::length(floorLog.entries[0].relativeVelocity), 9.9f, 0.2f);
  EXPECT_LT(floorLog.entries[0].contacts[0].normal.y, -0.99f);
}

// A ball rolls through a trigger volume; what it carries decides which events come.
struct PassCase {
  const char* name;
  bool solidSphere;     // the ball's own sphere is solid (else it is a trigger)
  bool triggerCapsule;  // the ball also carries a trigger capsule
  bool volumeOnBody;    // the volume sits on a kinematic body instead of standing alone
  std::vector<std::string> volumeSees;
  friend void PrintTo(const PassCase& c, std::ostream* os) {
    *os << (c.solidSphere ? "solid" : "trigger") << " sphere" << (c.triggerCapsule ? " + trigger capsule" : "")
        << (c.volumeOnBody ? ", volume on a kinematic body" : "") << " -> " << c.volumeSees.size() << " volume events";
  }
};

class PassThrough : public ContactEventsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThrough, VolumeSeesEnterThenLeave) {
  const PassCase& c = GetParam();
  GameObject& volume = triggerBox("Volume", {0, 0, 0}, {2, 2, 2});
  if (c.volumeOnBody) volume.addComponent<Rigidbody>()->isKinematic = true;
  GameObject& b = ball("Ball", {-4, 0, 0}, false);
  b.getComponent<SphereCollider>()->isTrigger = !c.solidSphere;
  if (c.triggerCapsule) {
    GameObject& cap = engine().createObject("Capsule", &b.transform());
    auto* cc = cap.addComponent<CapsuleCollider>();
    cc->isTrigger = true;
    cc->radius = 0.3f;
    cc->height = 1.0f;
  }
  b.getComponent<Rigidbody>()->setVelocity({8, 0, 0});
  ContactLog& v = log(volume);
  ContactLog& ballLog = log(b);
  t.step(20);
  EXPECT_NEAR(b.transform().position().x, -4.0f + 8.0f * 20.0f / 60.0f, 1e-3f);  // triggers do not push
  t.step(40);
  EXPECT_EQ(v.whats(), c.volumeSees);
  // The ball's object hears about the volume once per collider of its own.
  EXPECT_EQ(ballLog.count("trigger enter"), static_cast<int>(c.volumeSees.size() / 2));
  EXPECT_EQ(ballLog.count("trigger exit"), static_cast<int>(c.volumeSees.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassThrough,
    ::testing::Values(
        PassCase{"SolidBall", true, false, false, {"trigger enter Ball", "trigger exit Ball"}},
        PassCase{"TriggerBall", false, false, false, {"trigger enter Ball", "trigger exit Ball"}},
        PassCase{"SolidBallWithTriggerCapsule",
                 true,
                 true,
                 false,
                 {"trigger enter Ball", "trigger enter Capsule", "trigger exit Capsule", "trigger exit Ball"}},
        PassCase{
            "SolidBallThroughVolumeOnKinematicBody", true, false, true, {"trigger enter Ball", "trigger exit Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, StaticTriggerIgnoresStaticSolidsAndKinematicSolids) {
  GameObject& volume = triggerBox("Volume", {0, 0, 0}, {4, 4, 4});
  GameObject& wall = engine().createObject("Wall");
  wall.addComponent<BoxCollider>();
  GameObject& lift = engine().createObject("Lift");
  lift.transform().setPosition({0, 5, 0});
  lift.addComponent<BoxCollider>();
  lift.addComponent<Rigidbody>()->isKinematic = true;
  ContactLog& v = log(volume);
  ContactLog& l = log(lift);
  t.step(5);
  lift.transform().setPosition({1, 5, 0});  // a kinematic solid touching a static solid: nothing
  wall.transform().setPosition({1, 4.2f, 0});
  t.step(5);
  EXPECT_TRUE(v.entries.empty());
  EXPECT_TRUE(l.entries.empty());
}

TEST_F(ContactEventsTest, LeaveEventsWhenColliderGoesAwayInside) {
  enum class Away { DisableBall, DeactivateBall, DestroyBall, DestroyVolume };
  for (Away away : {Away::DisableBall, Away::DeactivateBall, Away::DestroyBall, Away::DestroyVolume}) {
    SCOPED_TRACE(static_cast<int>(away));
    t.emptyScene();
    GameObject& volume = triggerBox("Volume", {0, 0, 0}, {4, 4, 4});
    GameObject& b = ball("Ball", {0, 0, 0}, false);
    ContactLog& v = log(volume);
    ContactLog& bl = log(b);
    t.step(2);
    ASSERT_EQ(v.whats(), std::vector<std::string>{"trigger enter Ball"});
    if (away == Away::DisableBall) b.getComponent<SphereCollider>()->setEnabled(false);
    if (away == Away::DeactivateBall) b.setActive(false);
    if (away == Away::DestroyBall) engine().destroy(b);
    if (away == Away::DestroyVolume) engine().destroy(volume);
    t.step(2);
    if (away == Away::DestroyVolume) {
      // The departed volume is still readable while its leave event is told.
      EXPECT_EQ(bl.whats(), (std::vector<std::string>{"trigger enter Volume", "trigger exit Volume"}));
      continue;
    }
    EXPECT_EQ(v.whats(), (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    if (away == Away::DisableBall) {
      b.getComponent<SphereCollider>()->setEnabled(true);
      t.step(2);
      EXPECT_EQ(v.count("trigger enter"), 2);
    }
  }
}

TEST_F(ContactEventsTest, BodyFallsThroughFloorWhileItsColliderIsOffAndLandsBelow) {
  GameObject& upper = floor("Upper", 0.0f, {10, 0.2f, 10});
  floor("Lower", -10.0f);
  GameObject& b = ball("Ball", {0, 0.5f, 0});
  ContactLog& l = log(b);
  t.step(30);
  auto* sphere = b.getComponent<SphereCollider>();
  sphere->setEnabled(false);
  t.step(1);
  EXPECT_EQ(l.entries.back().what + " " + l.entries.back().other, "collision exit Upper");
  while (b.transform().position().y > -3.0f) t.step(1);
  sphere->setEnabled(true);
  t.stepSeconds(3.0);
  EXPECT_NEAR(b.transform().position().y, -9.5f, 0.02f);
  EXPECT_EQ(l.entries.back().what + " " + l.entries.back().other, "collision enter Lower");
  EXPECT_NEAR(upper.transform().position().y, -0.1f, 1e-6f);
}

TEST_F(ContactEventsTest, ColliderThatBecomesTriggerLeavesAsSolidAndEntersAsTrigger) {
  GameObject& f = floor();
  GameObject& b = ball("Ball", {0, 0.5f, 0});
  ContactLog& fl = log(f);
  t.step(10);
  b.getComponent<SphereCollider>()->isTrigger = true;
  t.step(1);
  EXPECT_EQ(fl.whats(),
            (std::vector<std::string>{"collision enter Ball", "collision exit Ball", "trigger enter Ball"}));
}

TEST_F(ContactEventsTest, CallbacksMayDisableAndQueryDuringDispatch) {
  // A trigger that switches off the collider that entered it and asks the world about
  // it at once, as holes and explosions do.
  class Swallow : public Component {
   public:
    int overlaps = -1;

   protected:
    void onTriggerEnter(Collider& other) override {
      other.setEnabled(false);
      overlaps = static_cast<int>(Physics::of(engine()).overlapSphere(transform().position(), 3.0f).size());
    }
  };
  GameObject& volume = triggerBox("Hole", {0, 0, 0}, {2, 2, 2});
  auto* s = volume.addComponent<Swallow>();
  ContactLog& v = log(volume);
  GameObject& b = ball("Ball", {0, 3, 0});
  t.stepSeconds(2.0);
  EXPECT_EQ(s->overlaps, 1);  // the hole itself: the ball's collider is already off
  EXPECT_EQ(v.whats(), (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
  EXPECT_LT(b.transform().position().y, -5.0f);
}

}  // namespace
}  // namespace gr::test
