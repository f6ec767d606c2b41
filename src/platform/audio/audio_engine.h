// audio_engine.h -- the audio subsystem: clip library, mixer and output, and the
// once-per-frame hand-over from audio sources to the mixer.
//
// It opens the sound device unless the run is headless or muted, and falls back
// to the null output when the device cannot be opened, so the game behaves the
// same everywhere. Its late-frame hook runs after the components' late-frame
// hooks: it passes source changes to the mixer and, with the null output, mixes
// the frame's worth of audio. Only the game thread calls it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/core/subsystem.h"

namespace gr {

struct AudioConfig {
  bool mute = false;      // --mute: never open the device
  bool headless = false;  // --headless: never open the device
  // With a device: songs fed by a worker thread, or by the device callback
  // itself within its budget (for platforms without threads).
  audio::StreamFeed deviceFeed = audio::StreamFeed::Worker;
};

class AudioEngine final : public Subsystem {
 public:
  // Opens the content folder's clips; null with `error` set ("file:line: cause"
  // for a malformed description).
  static std::unique_ptr<AudioEngine> create(const std::string& contentDir, const AudioConfig& config,
                                             std::string& error);
  // With a library opened elsewhere (tests share one).
  AudioEngine(std::shared_ptr<audio::ClipLibrary> library, const AudioConfig& config);
  ~AudioEngine() override;

  audio::Mixer& mixer() { return *mixer_; }
  audio::ClipLibrary& library() { return *library_; }
  const char* outputName() const { return output_->name(); }
  // The null output, when that is what plays (tests inspect what it mixed).
  audio::NullOutput* nullOutput() { return nullOutput_; }

  // A clip by name; the message names the clip when there is none.
  audio::Result<AudioClip> clip(std::string_view name);
  // Makes the named song ready to start at once (Mixer::prepareSong); an unknown name
  // is left for its play to report.
  void prepareSong(std::string_view name);

  // The exposed mixer parameters "musicVolume" and "soundVolume", in decibels.
  bool setParameter(std::string_view name, float db) { return mixer_->setParameter(name, db); }
  std::optional<float> parameter(std::string_view name) const { return mixer_->parameter(name); }

  void lateFrame(Engine& engine) override;

 private:
  std::shared_ptr<audio::ClipLibrary> library_;
  std::unique_ptr<audio::Mixer> mixer_;
  std::unique_ptr<audio::AudioOutput> output_;  // destroyed first: stops the device thread
  audio::NullOutput* nullOutput_ = nullptr;
};

}  // namespace gr
