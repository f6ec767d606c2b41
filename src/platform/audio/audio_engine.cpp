// audio_engine.cpp -- choosing the output and the per-frame source sync.
#include "platform/audio/audio_engine.h"

#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace gr {

std::unique_ptr<AudioEngine> AudioEngine::create(const std::string& contentDir, const AudioConfig& config,
                                                 std::string& error) {
  // The game starts at once; each sound effect renders when a scene first names it.
  auto library = audio::ClipLibrary::open(contentDir, audio::SoundRendering::OnDemand);
  if (!library) {
    error = library.error();
    return nullptr;
  }
  return std::make_unique<AudioEngine>(std::shared_ptr<audio::ClipLibrary>(std::move(library.value())), config);
}

AudioEngine::AudioEngine(std::shared_ptr<audio::ClipLibrary> library, const AudioConfig& config)
    : library_(std::move(library)), mixer_(std::make_unique<audio::Mixer>()) {
  if (!config.mute && !config.headless) {
    std::string error;
    output_ = audio::openDeviceOutput(*mixer_, error);
    if (!output_) std::fprintf(stderr, "%s; playing silently\n", error.c_str());
    // Half a device buffer: the callback still has time to mix what it rendered.
    if (output_) mixer_->setStreamFeed(config.deviceFeed, 0.5 * audio::kDeviceFrames / audio::kSampleRate);
  }
  if (!output_) {
    auto null = std::make_unique<audio::NullOutput>(*mixer_);
    nullOutput_ = null.get();
    output_ = std::move(null);
  }
}

AudioEngine::~AudioEngine() {
  output_.reset();
}

audio::Result<AudioClip> AudioEngine::clip(std::string_view name) {
  auto found = library_->find(name);
  if (!found) return audio::Result<AudioClip>::failure(found.error());
  return AudioClip{std::string(name), found.value()};
}

void AudioEngine::prepareSong(std::string_view name) {
  if (auto found = library_->find(name)) mixer_->prepareSong(found.value());
}

void AudioEngine::lateFrame(Engine& engine) {
  for (AudioSource* source : engine.findObjectsOfType<AudioSource>()) source->sync(*mixer_);
  output_->advance(engine.time().unscaledDeltaTime);
}

}  // namespace gr
