// clip_asset.h -- a named clip as the game holds it: samples, or a song's score.
//
// A sound effect carries its rendered samples; a song carries its score and is
// synthesized as it plays (the mixer streams it), so it never has samples. A song
// read from its description is scored (its notes worked out) the first time its score
// is asked for, on the game thread when it is about to play: a session holds the
// notes of the songs it plays, not of every song. Name, length and loop flag are
// known at once either way. `ready()` and the score of a song already playing are
// all the audio thread touches: an atomic pointer that is null until the samples are
// published and stays valid while anyone holds the asset's handle.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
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
  // A song scored on first use, at `gain` (linear).
  static std::shared_ptr<ClipAsset> fromSong(SongDesc desc, float gain) {
    const double length = framesToSeconds(secondsToFrames(desc.loopSeconds()));  // as its score's loop
    auto asset = std::make_shared<ClipAsset>(desc.name, length, true, true);
    asset->unscored_ = std::make_unique<const Unscored>(Unscored{std::move(desc), gain});
    return asset;
  }

  const std::string& name() const { return name_; }
  double lengthSeconds() const { return length_; }
  bool loopable() const { return loopable_; }
  bool isMusic() const { return music_; }
  const Clip* ready() const { return ready_.load(std::memory_order_acquire); }

  bool isSong() const { return unscored_ || score_; }
  // A song's score (worked out now if it was not yet); null for a sound.
  const std::shared_ptr<const SongScore>& score() const {
    if (unscored_) std::call_once(scored_, [this] { score_ = scoreSong(unscored_->desc, unscored_->gain); });
    return score_;
  }
  // A song's description, without scoring it; null for a sound.
  const SongDesc* songDesc() const {
    if (unscored_) return &unscored_->desc;
    return score_ ? &score_->desc : nullptr;
  }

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
  struct Unscored {
    SongDesc desc;
    float gain;
  };
  std::unique_ptr<const Unscored> unscored_;  // set once made, for a song scored on first use
  mutable std::once_flag scored_;
  mutable std::shared_ptr<const SongScore> score_;
};

using ClipHandle = std::shared_ptr<const ClipAsset>;

}  // namespace gr::audio
