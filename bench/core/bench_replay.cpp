// bench_replay: the cost of recording one frame of a run, and the size of a minute of
// play (counter "bytesPerMinute") with a stick that moves every frame, as the autopilot's
// and a touch joystick's do (the most events a run sends).
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/replay_recorder.h"

namespace {

void BM_RecordFrame(benchmark::State& state) {
  gr::Engine engine(gr::EngineConfig{});
  gr::ReplayRecorder recorder;
  recorder.beginRun(gr::Replay{});
  std::vector<gr::PlatformEvent> events{{.kind = gr::PlatformEvent::Kind::PadAxis, .axis = 0, .value = 0.5f},
                                        {.kind = gr::PlatformEvent::Kind::PadAxis, .axis = 1, .value = -0.25f}};
  std::size_t frames = 0;
  for (auto _ : state) {
    recorder.frameBegins(engine, 1.0 / 60.0);
    recorder.frameEvents(engine, events);
    if (++frames % gr::Replay::kTrackEvery == 0) recorder.trackFrame(gr::Vec3(1.0f, 0.5f, 2.0f));
    if (frames == 60 * 60 * 10) {  // keep the run at ten minutes
      state.PauseTiming();
      recorder.beginRun(gr::Replay{});
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RecordFrame);

void BM_EncodeMinute(benchmark::State& state) {
  gr::Replay minute;
  for (int f = 0; f < 60 * 60; ++f) {
    const float v = static_cast<float>(f % 97) / 97.0f;
    minute.frames.push_back({1.0 / 60.0,
                             {{.kind = gr::PlatformEvent::Kind::PadAxis, .axis = 0, .value = v},
                              {.kind = gr::PlatformEvent::Kind::PadAxis, .axis = 1, .value = -v}}});
  }
  minute.track.assign(60 * 60 / gr::Replay::kTrackEvery, gr::Vec3(1.0f));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = gr::encodeReplay(minute).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytesPerMinute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeMinute);

}  // namespace
