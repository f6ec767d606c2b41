// bench_objects.cpp -- what the level objects cost the game thread, headless: a level
// with 200 stone blocks, 20 TNT boxes (10 of them in a row that goes off as one chain),
// 4 wandering holes and 6 chasers (3 spheres, 2 cylinders and a giant) hunting the
// ball. Frames are timed in the game thread's own CPU time; the figures are the median
// and the worst frame at rest and over the two seconds from the chain's first blast,
// and for the blast frame what the ten blasts themselves cost (blasts_ms).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "objects/explode_block.h"

namespace {

std::string at(const char* tpl, const std::string& name, float x, float y, float z) {
  return ",\n  {\"template\": \"Objects/" + std::string(tpl) + "\", \"name\": \"" + name + "\", \"position\": [" +
         std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]}";
}

std::string objectsScene() {
  std::string s = R"(,
  {"template": "Level/Floor", "name": "Big Floor", "position": [0, -0.5, 0], "scale": [90, 1, 90]})";
  for (int i = 0; i < 200; ++i)
    s += at("Stone Cube", "Stone " + std::to_string(i), -30.0f + 3.0f * static_cast<float>(i % 20), 0.5f,
            12.0f + 3.0f * static_cast<float>(i / 20));
  for (int i = 0; i < 10; ++i)
    s += at("TNT Box", "Chain " + std::to_string(i), 22.0f + 1.6f * static_cast<float>(i), 0.5f, -38);
  for (int i = 0; i < 10; ++i)
    s += at("TNT Box", "Lone TNT " + std::to_string(i), -40, 0.5f, -40.0f + 8.0f * static_cast<float>(i));
  for (int i = 0; i < 4; ++i)
    s += at("Hole", "Hole " + std::to_string(i), i < 2 ? -20.0f : 20.0f, 0, i % 2 ? -6.0f : 6.0f);
  for (int i = 0; i < 3; ++i)
    s += at("Chaser Sphere", "Sphere " + std::to_string(i), -8.0f + 8.0f * static_cast<float>(i), 0.6f, 6);
  s += at("Chaser Cylinder", "Cylinder 0", -10, 0.5f, -6) + at("Chaser Cylinder", "Cylinder 1", 10, 0.5f, -6);
  s += at("Giant Cylinder", "Giant", 30, 1.5f, 30);
  s += R"(,
  {"template": "Objects/Chase Zone", "name": "Chase Zone", "position": [0, 1.5, 0], "scale": [30, 3, 20]})";
  return s;
}

// The test level of the level tests, opened as a program rather than as a test.
class ObjectsLevel : public game::test::LevelTest {
 public:
  ObjectsLevel() { loadLevel(game::test::LevelOptions().ballAt({0, 0.5f, -2}).with(objectsScene())); }
  void TestBody() override {}
  using LevelTest::engine;
  using LevelTest::object;
  using LevelTest::step;
};

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::vector<double> timeFrames(ObjectsLevel& level, int frames) {
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const double start = threadMs();
    level.step();
    ms.push_back(threadMs() - start);
  }
  return ms;
}

void report(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}

// 10 s of play with the chasers hunting and the holes wandering, after 5 s to settle.
void BM_ObjectsLevelAtRest(benchmark::State& state) {
  ObjectsLevel level;
  level.step(300);
  for (auto _ : state) report(state, timeFrames(level, 600));
}
BENCHMARK(BM_ObjectsLevelAtRest)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first box of the row is hit: ten blasts in one frame, then the debris flies.
void BM_ObjectsLevelTenBoxChain(benchmark::State& state) {
  ObjectsLevel level;
  level.step(300);
  // One lone box first: the first blast of a run pays nothing the chain would not.
  const double lone = threadMs();
  level.object("Lone TNT 0").getComponent<game::ExplodeBlock>()->RunExplosion();
  level.step();
  state.counters["lone_blast_frame_ms"] = threadMs() - lone;
  level.step(60);
  for (auto _ : state) {
    // The blast frame: the hit (as a breaking collision would run it) and the rest of
    // that frame; then the debris flies for the frames after.
    const double start = threadMs();
    level.object("Chain 0").getComponent<game::ExplodeBlock>()->RunExplosion();
    state.counters["blasts_ms"] = threadMs() - start;
    level.step();
    state.counters["blast_frame_ms"] = threadMs() - start;
    std::vector<double> ms = timeFrames(level, 119);
    ms.push_back(state.counters["blast_frame_ms"]);
    report(state, ms);
    int left = 0;
    for (int i = 0; i < 10; ++i) left += level.engine().find("Chain " + std::to_string(i)) ? 1 : 0;
    state.counters["boxes_left"] = left;  // 0: the whole row went off
  }
}
BENCHMARK(BM_ObjectsLevelTenBoxChain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
