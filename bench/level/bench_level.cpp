// bench_level -- what a big level costs to open: the 2,000-tile test level ("Tile Bench",
// a tile map under the level kit) from the load request to the end of its first frame,
// headless (parse, patterns, templates, objects, starts and the first physics step), with
// the game's own subsystems and scene list. Each load comes after a small scene, as a
// level comes after its menu (untimed); a second case replaces the big level by itself,
// which adds tearing down 2,000 floors.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "modules.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "bench_level: %s\n", what.c_str());
  std::exit(1);
}

// The game's engine, headless, with its subsystems and scene list.
struct GameEngine {
  std::unique_ptr<gr::PrefsStore> prefs = gr::PrefsStore::openInMemory();
  gr::Engine e{gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = true}};
  GameEngine() {
    e.setService<gr::PrefsStore>(prefs.get());
    gr::app::Options o;
    o.headless = true;
    o.mute = true;
    o.ads = "instant";
    if (gr::Result r = e.scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"); !r)
      fail(r.message());
    if (gr::app::addSubsystems(e, o) != 0) fail("the game's subsystems did not start");
  }
  void open(const std::string& scene) {
    if (gr::Result r = e.scenes().loadScene(scene); !r) fail(r.message());
    e.runFrame(e.config().fixedFrameTime);
  }
};

void LoadTileLevelToFirstFrame(benchmark::State& state) {
  gr::app::registerAllComponents();
  GameEngine g;
  for (auto _ : state) {
    state.PauseTiming();
    g.open("Core Smoke");
    state.ResumeTiming();
    g.open("Tile Bench");
  }
  state.counters["floors"] = static_cast<double>(g.e.findGameObjectsWithTag("Plane").size());
}
BENCHMARK(LoadTileLevelToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ReplaceTileLevelByItself(benchmark::State& state) {
  gr::app::registerAllComponents();
  GameEngine g;
  for (auto _ : state) g.open("Tile Bench");
}
BENCHMARK(ReplaceTileLevelByItself)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
