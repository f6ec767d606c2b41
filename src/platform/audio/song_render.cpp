// song_render.cpp -- offline rendering and level measurement of songs.
#include "platform/audio/song_render.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/decibel.h"
#include "platform/audio/mastering.h"

namespace gr::audio {

namespace {
// Renders a song to a clip through SongSynth, and finds its level by rendering two passes at unity
// gain and measuring them.
constexpr float kPeakCeilingDb = -1.0f;
constexpr int kRenderFrames = 1 << 16;  // long blocks: nothing depends on their size
}  // namespace

Clip renderSong(const SongScore& score, long long frames) {
  if (frames < 0) frames = score.loopFrames;
  // The empty deleter lends the caller's score without owning it; the synth is gone before this
  // function returns.
  SongSynth synth(std::shared_ptr<const SongScore>(&score, [](const SongScore*) {}));
  Clip clip;
  clip.name = score.desc.name;
  clip.samples.resize(static_cast<size_t>(frames) * kChannels);
  for (long long done = 0; done < frames;) {
    const int n = static_cast<int>(std::min<long long>(kRenderFrames, frames - done));
    synth.render(clip.samples.data() + 2 * done, n);
    done += n;
  }
  clip.loopable = true;
  return clip;
}

float measureSongGainDb(const SongDesc& song) {
  auto unity = scoreSong(song, 1.0f);
  const Levels l = measure(renderSong(*unity, 2 * unity->loopFrames).samples);
  // Silence has no level to correct, and its logarithm would not be finite.
  if (l.peak <= 1e-9f) return 0.0f;
  // The stricter limit wins: for a target of -18, an RMS of -24 allows +6 dB but a peak of -6 only
  // +5, so the result is +5.
  return std::min(song.loudnessDb - gainToDb(l.rms), kPeakCeilingDb - gainToDb(l.peak));
}

}  // namespace gr::audio
