// bench_physics.cpp -- what a physics step costs: a pile of 1,000 boxes settling, and
// a level-sized scene (a floor, 200 blocks, 20 trigger volumes, one driven ball).
// Each frame below is one engine frame at 1/60 s holding exactly one physics step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "test_engine.h"

namespace {

using gr::GameObject;
using gr::Vec3;

struct World {
  World() {
    gr::registerPhysicsComponents();
    physics = &t->addSubsystem<gr::Physics>(t.engine());
    t.emptyScene();
  }
  GameObject& box(const char* name, Vec3 p, Vec3 size, bool dynamic) {
    GameObject& o = t.engine().createObject(name);
    o.transform().setPosition(p);
    o.addComponent<gr::BoxCollider>()->size = size;
    if (dynamic) o.addComponent<gr::Rigidbody>();
    return o;
  }
  gr::test::TestEngine t;
  gr::Physics* physics = nullptr;
};

// 10 x 10 columns of 10 boxes, a little apart and turned so that they topple.
void buildPile(World& w) {
  w.box("Floor", {0, -0.5f, 0}, {60, 1, 60}, false);
  for (int i = 0; i < 1000; ++i) {
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    GameObject& b = w.box("Box", {x * 1.1f - 5.0f, 0.5f + y * 1.05f, z * 1.1f - 5.0f}, {1, 1, 1}, true);
    b.transform().setEulerAngles({0, static_cast<float>((i * 37) % 90), static_cast<float>((i * 13) % 7)});
  }
}

// The first four seconds of the pile: everything falls, collides and comes to rest.
// One iteration is one step, so the time column is the mean cost per step.
void BM_PileOf1000BoxesSettling(benchmark::State& state) {
  World w;
  buildPile(w);
  for (auto _ : state) w.t.step(1);
}
BENCHMARK(BM_PileOf1000BoxesSettling)->Unit(benchmark::kMillisecond)->Iterations(240);

// The same pile fifteen seconds later (columns still topple now and then).
void BM_PileOf1000BoxesAfter15s(benchmark::State& state) {
  World w;
  buildPile(w);
  w.t.step(900);
  for (auto _ : state) w.t.step(1);
}
BENCHMARK(BM_PileOf1000BoxesAfter15s)->Unit(benchmark::kMillisecond);

// A level: a floor, 200 pushable blocks, 20 trigger volumes (gems, planes, teleports),
// and the ball driven around a circle through them.
void BM_LevelSizedScene(benchmark::State& state) {
  World w;
  w.box("Floor", {0, -0.5f, 0}, {80, 1, 80}, false);
  for (int i = 0; i < 200; ++i) {
    const float a = static_cast<float>(i) * 0.7f;
    const float r = 6.0f + static_cast<float>(i % 25) * 1.2f;
    w.box("Block", {r * std::cos(a), 0.5f, r * std::sin(a)}, {1, 1, 1}, true);
  }
  for (int i = 0; i < 20; ++i) {
    GameObject& v =
        w.box("Volume", {std::cos(i * 0.314f) * 10.0f, 0.5f, std::sin(i * 0.314f) * 10.0f}, {1.5f, 1, 1.5f}, false);
    v.getComponent<gr::BoxCollider>()->isTrigger = true;
  }
  GameObject& ball = w.t.engine().createObject("Ball");
  ball.transform().setPosition({10, 0.5f, 0});
  ball.addComponent<gr::SphereCollider>();
  auto* capsule = ball.addComponent<gr::SphereCollider>();
  capsule->isTrigger = true;
  capsule->radius = 0.55f;
  auto* rb = ball.addComponent<gr::Rigidbody>();
  w.t.step(120);
  for (auto _ : state) {
    const Vec3 p = ball.transform().position();
    const Vec3 towards = Vec3(-p.z, 0, p.x) * 0.1f - Vec3(p.x, 0, p.z) * 0.01f;  // round and round
    rb->addForce(towards * 5.0f, gr::ForceMode::Force);
    w.t.step(1);
  }
  state.counters["bodies"] = w.physics->bodyCount();
  state.counters["colliders"] = w.physics->colliderCount();
}
BENCHMARK(BM_LevelSizedScene)->Unit(benchmark::kMicrosecond);

// Queries a level makes every frame: a ground ray per chaser and ball, a blast overlap.
void BM_QueriesInLevel(benchmark::State& state) {
  World w;
  w.box("Floor", {0, -0.5f, 0}, {80, 1, 80}, false);
  for (int i = 0; i < 200; ++i)
    w.box("Block", {(i % 20) * 2.0f - 20.0f, 0.5f, (i / 20) * 2.0f - 10.0f}, {1, 1, 1}, true);
  w.t.step(60);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) hits += w.physics->raycast({i * 2.0f - 10.0f, 3.0f, 0.0f}, {0, -1, 0}, 5.0f) ? 1 : 0;
    hits += static_cast<int>(w.physics->overlapSphere({0, 0.5f, 0}, 5.0f).size());
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 11);
}
BENCHMARK(BM_QueriesInLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
