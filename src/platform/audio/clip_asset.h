// clip_asset.h -- a named clip as the game holds it: samples, or a song's score.
//
// A sound effect carries its rendered samples; a song carries its score and is
// synthesized as it plays (the mixer streams it), so it never has samples.
// Name, length and loop flag are known at once either way. `ready()` is the
// only member the audio thread touches: an atomic pointer that is null until the
// samples are published and stays valid while anyone holds the asset's handle.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/clip.h"
#include "platform/audio/song_synth.h"

namespace gr::audio {

class ClipAsset {
 public:
  ClipAsset(std::string name, double lengthSeconds, bool loopable, bool music)
      : name_(std::move(name)), length_(lengthSeconds), loopable_(loopable), music_(music) {}
  ClipAsset(const ClipAsset&) = delete;
  ClipAsset& operator=(const ClipAsset&) = delete;

  // An asset whose samples are already there (sound effects, tests).
  static std::shared_ptr<ClipAsset> fromClip(Clip clip, bool music = false) {
    auto samples = std::make_shared<const Clip>(std::move(clip));
    auto asset = std::make_shared<ClipAsset>(samples->name, samples->lengthSeconds(), samples->loopable, music);
    asset->publish(std::move(samples));
    return asset;
  }

  // A song, streamed from its score whenever it plays.
  static std::shared_ptr<ClipAsset> fromScore(std::shared_ptr<const SongScore> score) {
    auto asset = std::make_shared<ClipAsset>(score->desc.name, framesToSeconds(score->loopFrames), true, true);
    asset->score_ = std::move(score);
    return asset;
  }

  const std::string& name() const { return name_; }
  double lengthSeconds() const { return length_; }
  bool loopable() const { return loopable_; }
  bool isMusic() const { return music_; }
  const Clip* ready() const { return ready_.load(std::memory_order_acquire); }

  const std::shared_ptr<const SongScore>& score() const { return score_; }

  // Owner side: install the samples once.
  void publish(std::shared_ptr<const Clip> samples) {
    storage_ = std::move(samples);
    ready_.store(storage_.get(), std::memory_order_release);
  }
  std::shared_ptr<const Clip> samples() const { return storage_; }

 private:
  std::string name_;
  double length_;
  bool loopable_;
  bool music_;
  std::atomic<const Clip*> ready_{nullptr};
  std::shared_ptr<const Clip> storage_;
  std::shared_ptr<const SongScore> score_;
};

using ClipHandle = std::shared_ptr<const ClipAsset>;

}  // namespace gr::audio
