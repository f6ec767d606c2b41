// content_audio.h -- the game's clip library, opened once per test program, and a
// headless audio engine on it for tests that need real clips (their lengths, which
// clip a source played, the mixer's decibel parameters).
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/audio/audio_engine.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"

namespace game::test {

inline std::shared_ptr<gr::audio::ClipLibrary> contentClips() {
  static std::shared_ptr<gr::audio::ClipLibrary> lib = [] {
    auto opened = gr::audio::ClipLibrary::open(GEMROLL_CONTENT_DIR);
    if (!opened) throw std::runtime_error(opened.error());
    return std::shared_ptr<gr::audio::ClipLibrary>(std::move(opened.value()));
  }();
  return lib;
}

inline gr::AudioEngine& addHeadlessAudio(gr::Engine& engine) {
  return engine.addSubsystem<gr::AudioEngine>(contentClips(), gr::AudioConfig{.mute = true, .headless = true});
}

// A clip of the game's library; the test fails when there is none by that name.
inline gr::AudioClip contentClip(gr::AudioEngine& audio, const char* name) {
  auto c = audio.clip(name);
  if (!c) throw std::runtime_error(c.error());
  return c.value();
}

}  // namespace game::test
