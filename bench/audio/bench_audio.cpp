// Audio costs: mixing 32 voices for one second of output, opening the clip
// library (every sound effect rendered), and rendering all ten music tracks.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/song_render.h"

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
    auto lib =
        ClipLibrary::open(GEMROLL_CONTENT_DIR, {.backgroundMusic = false, .maxResidentSongs = 1, .renderThreads = 1});
    if (!lib) state.SkipWithError(lib.error().c_str());
    benchmark::DoNotOptimize(lib);
  }
}
BENCHMARK(OpenLibraryRenderingAllSounds)->Unit(benchmark::kMillisecond);

// All ten tracks one after another, with `threads` threads per track.
void RenderAllTenTracks(benchmark::State& state) {
  auto lib =
      ClipLibrary::open(GEMROLL_CONTENT_DIR, {.backgroundMusic = false, .maxResidentSongs = 1, .renderThreads = 1});
  if (!lib) return state.SkipWithError(lib.error().c_str());
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const std::string& name : lib.value()->songNames()) {
      Clip clip = renderSong(*lib.value()->song(name), static_cast<int>(state.range(0)));
      seconds += clip.lengthSeconds();
      benchmark::DoNotOptimize(clip.samples.data());
    }
  }
  state.counters["music_seconds"] = seconds;
}
BENCHMARK(RenderAllTenTracks)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
