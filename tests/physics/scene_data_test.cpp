// scene_data_test.cpp -- physics components set from scene files, and clear errors for
// bad physics data.
#include "physics_fixture.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/mesh_collider.h"

namespace gr::test {
namespace {

using SceneDataTest = PhysicsTest;

TEST_F(SceneDataTest, FieldsReachTheComponents) {
  // Registered before the load, because the scene refers to the mesh by name and an unknown name
  // is refused (see UnknownMesh below).
  addCollisionMesh("test-floor", CollisionMesh{{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2}});
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "Ball", "layer": 2, "components": [
      {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "angularDrag": 0.1, "useGravity": false,
       "isKinematic": true, "maxAngularVelocity": 20, "constraints": 14, "freezeRotation": true},
      {"type": "SphereCollider", "center": [0, 0.25, 0], "radius": 0.75, "isTrigger": true,
       "material": {"dynamicFriction": 0.1, "staticFriction": 0.2, "bounciness": 0.9,
                    "frictionCombine": "minimum", "bounceCombine": "maximum"}},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2},
      {"type": "CylinderCollider", "radius": 2, "height": 0.5, "direction": 0},
      {"type": "BoxCollider", "center": [1, 2, 3], "size": [4, 5, 6]},
      {"type": "MeshCollider", "mesh": "test-floor", "convex": true}
    ]}
  ]})"));
  GameObject* o = engine().find("Ball");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->layer(), kLayerIgnoreRaycast);
  auto* rb = o->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 2.5f);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_FLOAT_EQ(rb->angularDrag, 0.1f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FLOAT_EQ(rb->maxAngularVelocity, 20.0f);
  // 14 is the bits 2, 4 and 8, which together make kFreezePosition. freezeRotation is a flag of
  // its own and must not show up in these bits.
  EXPECT_EQ(rb->constraints, kFreezePosition);
  EXPECT_TRUE(rb->freezeRotation);
  auto* s = o->getComponent<SphereCollider>();
  EXPECT_EQ(s->center, Vec3(0, 0.25f, 0));
  EXPECT_FLOAT_EQ(s->radius, 0.75f);
  EXPECT_TRUE(s->isTrigger);
  // The three numbers differ and so do the two modes, so values read into the wrong field would
  // fail here.
  EXPECT_EQ(s->material, (PhysicsMaterial{0.1f, 0.2f, 0.9f, CombineMode::Minimum, CombineMode::Maximum}));
  auto* c = o->getComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(c->radius, 0.3f);
  EXPECT_FLOAT_EQ(c->height, 1.5f);
  EXPECT_EQ(c->direction, 2);
  // Only the sphere was marked as a trigger: the flag belongs to one collider, not to the whole
  // object.
  EXPECT_FALSE(c->isTrigger);
  auto* cy = o->getComponent<CylinderCollider>();
  EXPECT_FLOAT_EQ(cy->radius, 2.0f);
  EXPECT_EQ(cy->direction, 0);
  auto* b = o->getComponent<BoxCollider>();
  EXPECT_EQ(b->center, Vec3(1, 2, 3));
  EXPECT_EQ(b->size, Vec3(4, 5, 6));
  auto* m = o->getComponent<MeshCollider>();
  EXPECT_EQ(m->mesh.name, "test-floor");
  EXPECT_TRUE(m->convex);
  // And the world built them: the capsule lies along z, 1.5 long.
  EXPECT_NEAR(c->bounds().size().z, 1.5f, 1e-4f);
  // Direction 0 lays the cylinder along x, so that side is its height, 0.5. Along another axis it
  // would be the diameter, 4.
  EXPECT_NEAR(cy->bounds().size().x, 0.5f, 1e-4f);
  // Sphere, capsule, cylinder, box and mesh make five colliders, all sharing the one body of their
  // object.
  EXPECT_EQ(physics->colliderCount(), 5);
  EXPECT_EQ(physics->bodyCount(), 1);
}

// When two materials disagree, one of the two modes decides. The rows show the ranking: Minimum
// beats Average, Multiply beats Minimum and Maximum beats Multiply. For 0.2 and 0.6 that gives
// 0.4, 0.2, 0.12 and 0.6 in turn.
TEST_F(SceneDataTest, MaterialsCombineAsTheirModesSay) {
  struct Case {
    float a;
    CombineMode ma;
    float b;
    CombineMode mb;
    float expected;
  };
  // The last two rows put the winning mode once first and once second, so the choice cannot hang
  // on the order of the arguments alone.
  for (const Case& c : {Case{0.2f, CombineMode::Average, 0.6f, CombineMode::Average, 0.4f},
                        Case{0.2f, CombineMode::Minimum, 0.6f, CombineMode::Average, 0.2f},
                        Case{0.2f, CombineMode::Multiply, 0.6f, CombineMode::Minimum, 0.12f},
                        Case{0.2f, CombineMode::Multiply, 0.6f, CombineMode::Maximum, 0.6f}})
    EXPECT_NEAR(combineMaterialValues(c.a, c.ma, c.b, c.mb), c.expected, 1e-6f);
}

TEST_F(SceneDataTest, BouncinessMakesABallBounce) {
  // The floor's top is at y = 0 and the ball drops 5 onto it. The floor's "maximum" mode decides,
  // so the bounce uses 1 rather than the ball's 0.8, which alone would return only 0.64 * 5 + 0.5
  // = 3.7.
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10],
      "material": {"bounciness": 1, "bounceCombine": "maximum"}}]},
    {"name": "Ball", "position": [0, 5.5, 0], "components": [{"type": "SphereCollider",
      "material": {"bounciness": 0.8}}, {"type": "Rigidbody", "angularDrag": 0}]}
  ]})"));
  GameObject* b = engine().find("Ball");
  float highest = 0.0f;
  bool landed = false;
  // Falling 5 takes about one second and rising again another, so three seconds take in the whole
  // first bounce.
  for (int i = 0; i < 180; ++i) {
    t.step(1);
    const float y = b->transform().position().y;
    // Heights count only from the landing on. The drop starts at 5.5 and would otherwise pass the
    // check without any bounce.
    if (y < 0.6f) landed = true;
    if (landed) highest = std::max(highest, y);
  }
  EXPECT_GT(highest, 4.5f);  // bounced back up nearly all the way
}

struct BadData {
  const char* name;
  const char* components;
  // Either the offending key or the offending value, whichever the error is expected to quote.
  const char* message;  // part of the error
  friend void PrintTo(const BadData& c, std::ostream* os) { *os << "error mentions " << c.message; }
};

class BadPhysicsData : public SceneDataTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadPhysicsData, IsRefusedNamingFileAndField) {
  const BadData& c = GetParam();
  // The fragment is one complete component object; the brackets around it are supplied here, so a
  // row must not close them itself.
  const std::string scene = std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.components + "]}]}";
  // The second argument names the scene, and the error has to carry that name.
  Result r = t.loadSceneText(scene, "Broken Physics");
  // ASSERT rather than EXPECT: the message is only worth reading when the load was refused.
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("Broken Physics"), std::string::npos) << r.message();
  EXPECT_NE(r.message().find(c.message), std::string::npos) << r.message();
}

// Each row contains a single mistake, so the expected message does not depend on which check runs
// first. The names go to GoogleTest unchanged and may therefore hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsData,
    ::testing::Values(
        BadData{"UnknownMaterialKey", R"({"type": "BoxCollider", "material": {"grip": 1}})", "grip"},
        BadData{"BouncinessOutOfRange", R"({"type": "BoxCollider", "material": {"bounciness": 2}})", "bounciness"},
        BadData{"UnknownCombineMode", R"({"type": "SphereCollider", "material": {"frictionCombine": "most"}})", "most"},
        BadData{"UnknownMesh", R"({"type": "MeshCollider", "mesh": "no-such-mesh"})", "no-such-mesh"},
        BadData{"MassNotANumber", R"({"type": "Rigidbody", "mass": "heavy"})", "mass"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gr::test
