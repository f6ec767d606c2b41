// determinism_test.cpp -- the same scene stepped twice gives the same bits, also
// after a scene reload in the same engine.
#include <cstring>

#include "physics_fixture.h"

namespace gr::test {
namespace {

// A tumbling pile, a ball driven into it, and a trigger it passes.
const char* const kPile = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
  {"name": "Ramp", "position": [0, 0.5, 6], "rotation": [20, 0, 0],
   "components": [{"type": "BoxCollider", "size": [6, 0.5, 6], "material": {"dynamicFriction": 0.2}}]},
  {"name": "Zone", "position": [0, 1, -3], "components": [{"type": "BoxCollider", "size": [4, 2, 1], "isTrigger": true}]},
  {"name": "Ball", "position": [0.3, 0.5, -8],
   "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "mass": 2}]}
]})";

// Result of one run: seven floats per object (position x, y, z, then rotation w, x, y, z) in the
// order the engine visits objects, so two traces compare index by index.
struct Trace {
  std::vector<float> values;
  int events = 0;
};

// Counts enter events only. The callbacks dereference the pointer unchecked, so it must be set
// before the first step, as run does.
class Counter : public Component {
 public:
  int* events = nullptr;

 protected:
  void onCollisionEnter(const Collision&) override { ++*events; }
  void onTriggerEnter(Collider&) override { ++*events; }
};

Trace run(TestEngine& t, int steps) {
  Trace trace;
  EXPECT_TRUE(t.loadSceneText(kPile));
  Engine& e = t.engine();
  for (int i = 0; i < 40; ++i) {
    GameObject& box = e.createObject("Box");
    // Columns come from i % 5 and layers from the integer division i / 5, giving eight layers of
    // five. Box 7 lands at x = 2 * 1.05 - 2 = 0.1, y = 0.5 + 1.02 = 1.52, z = 0.1, turned by 49
    // degrees.
    box.transform().setPosition({static_cast<float>(i % 5) * 1.05f - 2.0f, 0.5f + static_cast<float>(i / 5) * 1.02f,
                                 static_cast<float>(i % 3) * 0.1f});
    box.transform().setEulerAngles({0, static_cast<float>(i * 7), 0});
    box.addComponent<BoxCollider>();
    box.addComponent<Rigidbody>();
  }
  GameObject* ball = e.find("Ball");
  ball->addComponent<Counter>()->events = &trace.events;
  auto* rb = ball->getComponent<Rigidbody>();
  for (int i = 0; i < steps; ++i) {
    // A force acts for one step, so it is added again before each one.
    rb->addForce({0.0f, 0.0f, 30.0f});
    t.step(1);
  }
  e.forEachObject([&](GameObject& o) {
    const Vec3 p = o.transform().position();
    const Quat q = o.transform().rotation();
    trace.values.insert(trace.values.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  });
  return trace;
}

TEST(Determinism, SixHundredStepsTwiceGiveIdenticalBits) {
  registerPhysicsComponents();
  TestEngine a, b;
  a->addSubsystem<Physics>(a.engine());
  b->addSubsystem<Physics>(b.engine());
  const Trace first = run(a, 600);
  const Trace second = run(b, 600);
  // Reloading the scene rebuilds the world: the third run matches too.
  const Trace third = run(a, 600);
  // Sizes must match before memcmp, which would otherwise read past the shorter buffer. Comparing
  // bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
  ASSERT_EQ(first.values.size(), second.values.size());
  ASSERT_EQ(first.values.size(), third.values.size());
  EXPECT_EQ(std::memcmp(first.values.data(), second.values.data(), first.values.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(first.values.data(), third.values.data(), first.values.size() * sizeof(float)), 0);
  EXPECT_EQ(first.events, second.events);
  EXPECT_EQ(first.events, third.events);
  EXPECT_GT(first.events, 2);  // the run really did hit things
}

}  // namespace
}  // namespace gr::test
