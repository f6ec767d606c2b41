// bench_core -- what the engine core costs: making and destroying objects, and
// driving many components through frames.
#include <benchmark/benchmark.h>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace {

// Measures two costs of a headless engine whose objects each carry one small component that only
// advances an angle: creating and destroying 10,000 objects within a frame, and updating a
// standing population of 10,000. Both cases register the component, build their own engine and
// load the same small scene before the timed loop starts.
class Spinner : public gr::Component {
 public:
  float angle = 0.0f;

 protected:
  void update() override { angle += time().deltaTime; }
};

void emptyScene(gr::Engine& e) {
  e.scenes().setCatalogue({"scenes/tests/Core Smoke.json"});
  if (!e.scenes().loadScene("Core Smoke")) std::abort();
}

void CreateAndDestroy10000Objects(benchmark::State& state) {
  gr::registerComponent<Spinner>("Spinner");
  gr::Engine e(gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = true});
  emptyScene(e);
  for (auto _ : state) {
    // Reserving up front keeps push_back from reallocating while the objects are timed.
    std::vector<gr::GameObject*> made;
    made.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
      gr::GameObject& o = e.createObject("Block");
      o.addComponent<Spinner>();
      made.push_back(&o);
    }
    for (auto* o : made) e.destroy(*o);
    e.runFrame(1.0 / 60.0);  // destroys take effect at the end of the frame
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(CreateAndDestroy10000Objects)->Unit(benchmark::kMillisecond);

void Step10000ComponentsThrough1000Frames(benchmark::State& state) {
  gr::registerComponent<Spinner>("Spinner");
  gr::Engine e(gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = true});
  emptyScene(e);
  for (int i = 0; i < 10000; ++i) e.createObject("Block").addComponent<Spinner>();
  for (auto _ : state) e.runFrames(1000);
  state.SetItemsProcessed(state.iterations() * 1000);
  // kIsRate divides the frame count by the elapsed time and kInvert flips the result, leaving time
  // per frame: 1,000 frames in 0.5 s give 0.0005 s, or 500 microseconds.
  state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Step10000ComponentsThrough1000Frames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
