// Audio costs: mixing 32 voices for one second of output, opening the clip
// library (every sound effect rendered), and synthesizing each of the ten songs
// block by block as the mixer streams them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/song_stream.h"
#include "platform/audio/song_synth.h"

namespace {

using namespace gr::audio;

// One second of audio mixed in device-sized blocks of 512 frames.
void MixThirtyTwoVoicesOneSecond(benchmark::State& state) {
  Clip c;
  c.name = "noise";
  c.samples.resize(static_cast<size_t>(kSampleRate) * kChannels);
  for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = static_cast<float>((i * 7919) % 1000) / 4000.0f - 0.125f;
  const ClipHandle clip = ClipAsset::fromClip(std::move(c));
  Mixer mixer;
  for (int i = 0; i < 32; ++i)
    mixer.play(
        {.clip = clip, .group = i % 2 ? MixGroup::Music : MixGroup::Sound, .volume = 0.5f, .loop = true, .pan = 0.0f});
  std::vector<float> out(512 * kChannels);
  for (auto _ : state) {
    for (int done = 0; done < kSampleRate; done += 512) mixer.render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixThirtyTwoVoicesOneSecond)->Unit(benchmark::kMillisecond);

void OpenLibraryRenderingAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    auto lib = ClipLibrary::open(GEMROLL_CONTENT_DIR);
    if (!lib) state.SkipWithError(lib.error().c_str());
    benchmark::DoNotOptimize(lib);
  }
}
BENCHMARK(OpenLibraryRenderingAllSounds)->Unit(benchmark::kMillisecond);

// CPU time of this thread: the machines are shared, so wall time says little.
double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One song synthesized in the stream's refill blocks for one whole loop. Reports
// the CPU share of one core at 48 kHz (cpu_percent: CPU seconds per second of
// music, in percent), the worst block against its deadline (worst_block_ms vs
// deadline_ms, the block's own length) and the cost of starting the song
// (start_ms: the synthesizer made and sought to its start).
void SynthesizeSongInBlocks(benchmark::State& state, std::string name) {
  static auto lib = ClipLibrary::open(GEMROLL_CONTENT_DIR);
  if (!lib) return state.SkipWithError(lib.error().c_str());
  auto score = lib.value()->find(name).value()->score();
  std::vector<float> block(static_cast<size_t>(SongStream::kBlockFrames) * kChannels);
  double worst = 0.0, busy = 0.0, music = 0.0, start = 0.0;
  for (auto _ : state) {
    const double made = threadCpuSeconds();
    SongSynth synth(score);
    start = threadCpuSeconds() - made;
    for (long long f = 0; f < score->loopFrames; f += SongStream::kBlockFrames) {
      const double t0 = threadCpuSeconds();
      synth.render(block.data(), SongStream::kBlockFrames);
      const double spent = threadCpuSeconds() - t0;
      worst = std::max(worst, spent);
      busy += spent;
      music += static_cast<double>(SongStream::kBlockFrames) / kSampleRate;
    }
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["cpu_percent"] = 100.0 * busy / music;
  state.counters["worst_block_ms"] = worst * 1e3;
  state.counters["deadline_ms"] = 1e3 * SongStream::kBlockFrames / kSampleRate;
  state.counters["start_ms"] = start * 1e3;
}

const int kSongsRegistered = [] {
  for (const char* name : {"Beta Testing", "Dawn", "Fast", "Gauntlet", "Island", "No Time", "Pleasant Pastures",
                           "Sweet", "Thinking", "Virgo"})
    benchmark::RegisterBenchmark((std::string("SynthesizeSongInBlocks/") + name).c_str(), SynthesizeSongInBlocks, name)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
