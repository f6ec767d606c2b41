// queries_test.cpp -- ray casts and sphere overlaps: what they see, by shape, layer
// and trigger setting, and where objects stand now.
#include <algorithm>

#include "physics_fixture.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/mesh_collider.h"

namespace gr::test {
namespace {

using QueriesTest = PhysicsTest;

TEST_F(QueriesTest, JumpRayFromRestingBallHitsFloorAndFromHigherUpMisses) {
  GameObject& f = floor();
  GameObject& b = ball("Ball", {0, 0.5f, 0});
  t.step(30);
  // The ray starts at the ball's centre, 0.5 above the floor, so a length of 0.6 reaches just past
  // the surface when the ball rests.
  auto hit = physics->raycast(b.transform().position(), {0, -1, 0}, 0.6f);
  ASSERT_TRUE(hit);  // the ball's own sphere, which holds the origin, is not seen
  EXPECT_EQ(hit->collider, f.getComponent<BoxCollider>());
  EXPECT_EQ(hit->gameObject(), &f);
  // The floor has a collider but no Rigidbody, so the hit carries a null body.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_NEAR(hit->distance, 0.5f, 0.02f);
  EXPECT_NEAR(hit->point.y, 0.0f, 0.02f);
  EXPECT_GT(hit->normal.y, 0.99f);

  // Kinematic keeps gravity from moving the ball. From a height of 1.0 a ray of 0.6 ends at 0.4
  // and misses, while 1.01 just gets through the surface.
  b.getComponent<Rigidbody>()->isKinematic = true;
  b.transform().setPosition({0, 1.0f, 0});
  EXPECT_FALSE(physics->raycast(b.transform().position(), {0, -1, 0}, 0.6f));
  EXPECT_TRUE(physics->raycast(b.transform().position(), {0, -1, 0}, 1.01f));
}

TEST_F(QueriesTest, RayReportsNearestAndTheBodyOfAChildCollider) {
  GameObject& body = engine().createObject("Body");
  body.transform().setPosition({0, 0, 5});
  body.addComponent<Rigidbody>()->useGravity = false;
  GameObject& near = engine().createObject("Near", &body.transform());
  near.addComponent<BoxCollider>();
  GameObject& far = engine().createObject("Far", &body.transform());
  far.transform().setLocalPosition({0, 0, 3});
  far.addComponent<BoxCollider>();
  auto hit = physics->raycast({0, 0, 0}, {0, 0, 2}, 100.0f);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), &near);
  EXPECT_EQ(hit->rigidbody, body.getComponent<Rigidbody>());
  // The near box is 1 wide around z = 5, so its face is at 4.5. Distance is in world units even
  // though the direction has length 2; counted in multiples of the direction it would be 2.25.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_LT(hit->normal.z, -0.99f);
}

TEST_F(QueriesTest, RayFiltersLayersAndTriggers) {
  // Three boxes stand in line at z = 2, 4 and 6, each hiding the next. The name returned therefore
  // tells which of them the filter let through.
  GameObject& ignored = engine().createObject("Ignored");
  ignored.transform().setPosition({0, 0, 2});
  ignored.addComponent<BoxCollider>();
  ignored.setLayer(kLayerIgnoreRaycast);
  triggerBox("Volume", {0, 0, 4}, {1, 1, 1});
  GameObject& wall = engine().createObject("Wall");
  wall.transform().setPosition({0, 0, 6});
  wall.addComponent<BoxCollider>();
  wall.setLayer(8);
  const Vec3 o(0), d(0, 0, 1);
  auto name = [&](std::optional<RaycastHit> h) { return h ? h->gameObject()->name() : std::string("none"); };
  EXPECT_EQ(name(physics->raycast(o, d)), "Volume");  // default layers skip layer 2; triggers count
  EXPECT_EQ(name(physics->raycast(o, d, 100, kAllLayers)), "Ignored");
  EXPECT_EQ(name(physics->raycast(o, d, 100, kDefaultRaycastLayers, QueryTriggers::Ignore)), "Wall");
  EXPECT_EQ(name(physics->raycast(o, d, 100, layerMask(kLayerDefault))), "Volume");
  EXPECT_EQ(name(physics->raycast(o, d, 100, layerMask(8))), "Wall");
  // Changes the default for queries that do not choose a trigger setting. The explicit Collide two
  // lines down still overrides it.
  physics->queriesHitTriggers = false;
  EXPECT_EQ(name(physics->raycast(o, d)), "Wall");
  EXPECT_EQ(name(physics->raycast(o, d, 100, kDefaultRaycastLayers, QueryTriggers::Collide)), "Volume");
  // The wall's near face is at 5.5, so a ray of 5.4 stops short of it.
  EXPECT_EQ(name(physics->raycast(o, d, 5.4f, layerMask(8))), "none");
}

// No step is taken between the moves and the rays, so the queries themselves must pick up the new
// positions and the disabled collider.
TEST_F(QueriesTest, RaySeesObjectsWhereTheyWereMovedAndNotDisabledOnes) {
  GameObject& box = engine().createObject("Box");
  box.addComponent<BoxCollider>();
  box.transform().setPosition({10, 0, 0});
  EXPECT_FALSE(physics->raycast({0, 5, 0}, {0, -1, 0}));
  box.transform().setPosition({0, 0, 0});
  EXPECT_TRUE(physics->raycast({0, 5, 0}, {0, -1, 0}));
  box.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics->raycast({0, 5, 0}, {0, -1, 0}));
}

// Queries skip looking for changes while nothing has moved: every kind of move between
// two queries of one frame must still be seen, and so must where a step left a body.
TEST_F(QueriesTest, BackToBackQueriesSeeEveryMoveBetweenThemAndWhereTheStepLeftBodies) {
  // Ledge hangs under a parent without a Rigidbody and so is static, while Part belongs to Body's
  // Rigidbody. Both kinds must follow a moved parent.
  GameObject& holder = engine().createObject("Holder");
  GameObject& ledge = engine().createObject("Ledge", &holder.transform());
  ledge.addComponent<BoxCollider>();
  GameObject& body = engine().createObject("Body");
  body.addComponent<Rigidbody>()->useGravity = false;
  GameObject& part = engine().createObject("Part", &body.transform());
  part.addComponent<BoxCollider>();
  GameObject& falling = ball("Falling", {20, 5, 0});
  // The ray starts 5 above the point and ends 0.5 below it, so it meets a unit box centred there
  // but nothing that has moved away sideways.
  auto hits = [&](Vec3 at) { return physics->raycast(at + Vec3(0, 5, 0), {0, -1, 0}, 5.5f).has_value(); };
  holder.transform().setPosition({10, 0, 10});
  body.transform().setPosition({-10, 0, 10});
  EXPECT_TRUE(hits({10, 0, 10}));
  EXPECT_TRUE(hits({-10, 0, 10}));
  holder.transform().setPosition({10, 0, -10});  // a static collider moved by its parent
  EXPECT_FALSE(hits({10, 0, 10}));
  EXPECT_TRUE(hits({10, 0, -10}));
  // Body stands at (-10, 0, 10), so the local offset of -20 in z puts Part at (-10, 0, -10).
  part.transform().setLocalPosition({0, 0, -20});  // a collider moved inside its body
  EXPECT_FALSE(hits({-10, 0, 10}));
  EXPECT_TRUE(hits({-10, 0, -10}));
  body.transform().setPosition({-30, 0, 10});  // the body itself moved by code
  EXPECT_TRUE(hits({-30, 0, -10}));
  t.step(30);  // the ball falls half a second, about 1.2 units
  const float y = falling.transform().position().y;
  ASSERT_LT(y, 4.0f);
  // The ray begins 0.05 above the top of the ball and is 0.1 long, so it hits only if the query
  // uses the height the step left. The second ray makes the same probe at the starting height of
  // 5, where nothing may remain.
  EXPECT_TRUE(physics->raycast({20, y + 0.55f, 0}, {0, -1, 0}, 0.1f).has_value());
  EXPECT_FALSE(physics->raycast({20, 5.55f, 0}, {0, -1, 0}, 0.1f).has_value());
}

TEST_F(QueriesTest, OverlapSphereFindsExactlyTheShapesInRange) {
  // Balls of radius 0.5 along x: a sphere of radius 2.5 at the origin reaches those whose
  // centre is within 3.
  std::vector<std::string> names;
  // Four characters keep the names distinct, such as "1.00" and "-2.0". The balls at 3.1 and 6.0
  // must stay out: the nearest point of the first is 2.6 away, just beyond the 2.5 radius.
  for (float x : {1.0f, 2.9f, 3.1f, -2.0f, 6.0f}) {
    names.push_back("Ball " + std::to_string(x).substr(0, 4));
    ball(names.back(), {x, 10, 0}, false);
  }
  GameObject& volume = triggerBox("Volume", {0, 12.2f, 0}, {1, 1, 1});  // its lower face is 1.7 away
  volume.setLayer(kLayerIgnoreRaycast);
  GameObject& cylinder = engine().createObject("Cylinder");
  cylinder.transform().setPosition({0, 10, -3.2f});
  cylinder.transform().setEulerAngles({90, 0, 0});  // lying along z: its end face is 2.2 away
  cylinder.addComponent<CylinderCollider>();
  auto found = [&](int mask, QueryTriggers q) {
    std::vector<std::string> out;
    for (Collider* c : physics->overlapSphere({0, 10, 0}, 2.5f, mask, q)) out.push_back(c->gameObject().name());
    return out;
  };
  // The vectors are compared in order, so this also pins results to the order in which the objects
  // were created.
  EXPECT_EQ(found(kAllLayers, QueryTriggers::UseGlobal),
            (std::vector<std::string>{names[0], names[1], names[3], "Volume", "Cylinder"}));
  // The volume is a trigger on the layer that default rays skip. It drops out here because of its
  // layer, and below because of the trigger setting.
  EXPECT_EQ(found(kDefaultRaycastLayers, QueryTriggers::UseGlobal),
            (std::vector<std::string>{names[0], names[1], names[3], "Cylinder"}));
  EXPECT_EQ(found(kAllLayers, QueryTriggers::Ignore),
            (std::vector<std::string>{names[0], names[1], names[3], "Cylinder"}));
}

TEST_F(QueriesTest, OverlapSeesEachChildColliderOfABody) {
  GameObject& body = ball("Body", {0, 0, 0}, false);
  GameObject& arm = engine().createObject("Arm", &body.transform());
  arm.transform().setLocalPosition({4, 0, 0});
  arm.addComponent<BoxCollider>();
  auto names = [&](Vec3 c) {
    std::vector<std::string> out;
    for (Collider* col : physics->overlapSphere(c, 0.2f)) out.push_back(col->gameObject().name());
    return out;
  };
  EXPECT_EQ(names({4, 0, 0}), std::vector<std::string>{"Arm"});
  EXPECT_EQ(names({0, 0, 0}), std::vector<std::string>{"Body"});
  // The ball ends at x = 0.5 and the arm starts at 3.5, so the space between two colliders of one
  // body must stay empty.
  EXPECT_TRUE(names({2, 0, 0}).empty());
}

TEST_F(QueriesTest, BoundsFollowShapeScaleAndPose) {
  GameObject& o = engine().createObject("Block");
  o.transform().setPosition({1, 2, 3});
  o.transform().setLocalScale({2, 3, 4});
  auto* box = o.addComponent<BoxCollider>();
  box->center = {0.5f, 0, 0};
  Bounds b = box->bounds();
  EXPECT_NEAR(b.min.x, 1.0f, 1e-4f);  // centre 1 + 0.5*2 = 2, half width 1
  EXPECT_NEAR(b.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.size().y, 3.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
  // A quarter turn about y swaps the extents: the 4 along z now lies along x, and the 2 along x
  // lies along z. Bounds are read without a step, so they must follow the transform directly.
  o.transform().setEulerAngles({0, 90, 0});
  b = box->bounds();
  EXPECT_NEAR(b.size().x, 4.0f, 1e-3f);
  EXPECT_NEAR(b.size().z, 2.0f, 1e-3f);
  // A disabled collider reports bounds of zero size.
  box->setEnabled(false);
  EXPECT_EQ(box->bounds().size(), Vec3(0.0f));

  GameObject& s = engine().createObject("Ball");
  s.transform().setLocalScale({1, 3, 2});
  auto* sphere = s.addComponent<SphereCollider>();
  EXPECT_NEAR(sphere->bounds().size().x, 3.0f, 1e-4f);  // stays round, sized by the largest axis
}

TEST_F(QueriesTest, MeshCollidersFromNamedMeshes) {
  // A square floor facing +y, and a tetrahedron for a convex hull.
  addCollisionMesh("test-square", CollisionMesh{{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3}});
  addCollisionMesh("test-tetra",
                   CollisionMesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2}});
  GameObject& ground = engine().createObject("Ground");
  // Scaling the square from -1..1 to -10..10 puts the ball, the rock and the rays at x = 5, z = 5
  // above it, and gives the bounds width of 20 checked last.
  ground.transform().setLocalScale({10, 1, 10});
  ground.addComponent<MeshCollider>()->mesh = {"test-square"};
  GameObject& b = ball("Ball", {3, 2, 3});
  GameObject& rock = engine().createObject("Rock");
  rock.transform().setPosition({-3, 1, -3});
  auto* hull = rock.addComponent<MeshCollider>();
  hull->mesh = {"test-tetra"};
  hull->convex = true;
  rock.addComponent<Rigidbody>();
  t.stepSeconds(3.0);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  // The rock's origin is a corner of the tetrahedron, not its middle, so it ends near height 0
  // when the rock rests on a face that includes that corner.
  EXPECT_GT(rock.transform().position().y, -0.05f);
  EXPECT_LT(rock.transform().position().y, 0.5f);
  EXPECT_TRUE(physics->raycast({5, 1, 5}, {0, -1, 0}, 2.0f));
  EXPECT_FALSE(physics->raycast({5, -1, 5}, {0, 1, 0}, 2.0f));  // the back of a face is not seen
  EXPECT_NEAR(ground.getComponent<MeshCollider>()->bounds().size().x, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace gr::test
