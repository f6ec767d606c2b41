// song_stream.cpp -- the ring's producer and reader sides.
#include "platform/audio/song_stream.h"

#include <algorithm>
#include <chrono>

namespace gr::audio {

// Queues audio by two counts of frames that only grow: their difference is what is queued, and
// each modulo the ring size is a position. fill renders first and then publishes with a release
// store, so read sees only finished samples; read frees space the same way.
SongStream::SongStream(std::unique_ptr<BlockSource> source, StreamOptions options)
    : source_(std::move(source)), options_(std::move(options)) {}

double SongStream::now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int SongStream::framesQueued() const {
  return static_cast<int>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

bool SongStream::fill(int frames) {
  const long long w = written_.load(std::memory_order_relaxed);
  if (w - read_.load(std::memory_order_acquire) > kRingFrames - frames) return false;
  const int at = static_cast<int>(w % kRingFrames);
  // At position 8000 of 8192, 500 frames split into 192 and 308.
  const int first = std::min(frames, kRingFrames - at);  // up to the ring's end, then from its start
  source_->render(ring_.data() + static_cast<size_t>(at) * kChannels, first);
  if (first < frames) source_->render(ring_.data(), frames - first);
  written_.store(w + frames, std::memory_order_release);
  return true;
}

int SongStream::read(float* out, int frames) {
  if (options_.feed == StreamFeed::Inline && framesQueued() < frames) {
    const double started = now();
    // The budget is checked after each piece, so even a zero budget renders one if there is room.
    // A full ring also ends the loop.
    while (framesQueued() < frames && fill(kPieceFrames))
      if (now() - started >= options_.budgetSeconds) break;
  }
  const long long r = read_.load(std::memory_order_relaxed);
  const int ready = std::min(frames, static_cast<int>(written_.load(std::memory_order_acquire) - r));
  for (int i = 0; i < ready; ++i) {
    const auto at = static_cast<size_t>((r + i) % kRingFrames) * kChannels;
    out[2 * i] = ring_[at];
    out[2 * i + 1] = ring_[at + 1];
  }
  std::fill(out + 2 * ready, out + 2 * frames, 0.0f);
  read_.store(r + ready, std::memory_order_release);
  // Counts the read once, however many frames were missing.
  if (ready < frames) late_.fetch_add(1, std::memory_order_relaxed);
  return ready;
}

}  // namespace gr::audio
