// song_stream.h -- a bounded ring of synthesized audio between a producer and the mixer.
//
// The producer renders fixed blocks into the ring ahead of the reader; the reader
// (the mixer, on the audio thread) takes what it needs and never waits: what is
// not there yet plays as silence and counts as a late read. Two ways to feed it:
//   - by a worker: another thread calls fill(); the reader only reads;
//   - inline: the reader renders what it lacks itself before reading, in small
//     pieces, until its time budget is spent (no thread at all, as in the
//     browser's audio callback): a synthesizer too slow for the device costs
//     late reads, never a callback that overruns its budget by more than a piece.
// One producer and one reader at a time; the indices are atomics, no locks.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>

#include "platform/audio/audio_format.h"

namespace gr::audio {

// Whatever makes the samples: the song synthesizer, or a stand-in in tests.
class BlockSource {
 public:
  virtual ~BlockSource() = default;
  // The next `frames` interleaved stereo frames, overwriting `out`.
  virtual void render(float* out, int frames) = 0;
};

enum class StreamFeed : std::uint8_t { Worker, Inline };

struct StreamOptions {
  StreamFeed feed = StreamFeed::Inline;
  // Inline feeding: the longest a read may spend rendering before it gives up
  // on the missing blocks. Infinite: always complete (headless, deterministic).
  double budgetSeconds = std::numeric_limits<double>::infinity();
  std::function<double()> clock;  // seconds; a steady clock when empty
};

class SongStream {
 public:
  static constexpr int kBlockFrames = 1024;             // a worker's refill: about 21 ms
  static constexpr int kPieceFrames = 128;              // an inline refill between budget checks
  static constexpr int kRingFrames = 8 * kBlockFrames;  // about 170 ms ahead

  SongStream(std::unique_ptr<BlockSource> source, StreamOptions options);

  // ---- producer ----
  // Renders `frames` more if there is room for them; false when there is not.
  bool fill(int frames = kBlockFrames);
  int framesQueued() const;

  // ---- reader ----
  // Writes `frames` frames into `out`; inline feeding first renders what is
  // missing, within the budget. Returns the frames that were ready (the rest
  // of `out` is silence, and the read counts as late).
  int read(float* out, int frames);
  long long lateReads() const { return late_.load(std::memory_order_relaxed); }
  StreamFeed feed() const { return options_.feed; }

 private:
  double now() const;

  std::unique_ptr<BlockSource> source_;
  StreamOptions options_;
  std::array<float, static_cast<size_t>(kRingFrames) * kChannels> ring_{};
  std::atomic<long long> written_{0};  // frames, ever
  std::atomic<long long> read_{0};
  std::atomic<long long> late_{0};
};

}  // namespace gr::audio
