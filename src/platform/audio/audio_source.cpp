// audio_source.cpp -- playing, stopping and following field changes.
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_engine.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace gr {

// Plays the source's own clip as one main voice and keeps overlapping one-shots in a list of
// voices. Both go through start(), which returns an empty id when there is no engine, no resolved
// clip or the source is inactive. awake() has to run first, because it finds the engine that
// mixer() depends on. A copy takes only the settings, so it begins with no voices and looks the
// engine up in its own awake().
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      output(other.output) {}  // what the original plays stays with it

void AudioSource::awake() {
  audio_ = engine().subsystem<AudioEngine>();
}

void AudioSource::onEnable() {
  // This tests the clip's name, not its asset, so an unresolved clip still reaches play() and is
  // turned away in start().
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

audio::Mixer* AudioSource::mixer() const {
  return audio_ ? &audio_->mixer() : nullptr;
}

audio::VoiceId AudioSource::start(const AudioClip& c, float gain, bool looping) {
  audio::Mixer* m = mixer();
  if (!m || !c.asset || !isActiveAndEnabled()) return {};
  return m->play({.clip = c.asset, .group = output, .volume = gain, .loop = looping});
}

void AudioSource::play() {
  audio::Mixer* m = mixer();
  // Asked again in the frame it started (a scene's pieces each set its music up as they
  // first run): that voice starts from the beginning all the same, so it is kept rather
  // than a second song stream rendered. Volume and loop reach it through sync().
  const std::uint64_t frame = engine().time().frameCount;
  // Another clip in the same frame still restarts, since the asset pointers differ, and so does a
  // voice already stopped.
  if (m && m->isPlaying(main_) && startedFrame_ == frame && startedClip_ == clip.asset.get()) return;
  if (m) m->stop(main_);
  main_ = start(clip, volume, loop);
  startedFrame_ = frame;
  startedClip_ = clip.asset.get();
  sentVolume_ = volume;
  sentLoop_ = loop;
}

void AudioSource::playOnce() {
  playOnce(clip, 1.0f);
}

void AudioSource::playOnce(const AudioClip& other, float volumeScale) {
  // With both factors within 0 to 1 the product is too: volume 0.5 with a scale of 3 starts at
  // 0.5.
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  const audio::VoiceId v = start(other, volume * scale, false);
  if (v.valid()) oneShots_.push_back({v, scale});
}

void AudioSource::PlayClip(const std::string& name) {
  if (!audio_) return;
  auto c = audio_->clip(name);
  if (c) playOnce(c.value());
}

void AudioSource::stop() {
  if (audio::Mixer* m = mixer()) {
    m->stop(main_);
    for (const OneShot& s : oneShots_) m->stop(s.voice);
  }
  main_ = {};
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const audio::Mixer* m = mixer();
  if (!m) return false;
  if (m->isPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [m](const OneShot& s) { return m->isPlaying(s.voice); });
}

void AudioSource::sync(audio::Mixer& m) {
  // Ended one-shots are dropped here, which keeps the list from growing with every shot fired.
  std::erase_if(oneShots_, [&m](const OneShot& s) { return !m.isPlaying(s.voice); });
  // sentVolume_ starts at -1, which no UnitLevel can hold, so a source that has only fired
  // one-shots sends its volume on the first sync.
  if (static_cast<float>(volume) != sentVolume_) {
    m.setVolume(main_, volume);
    // Each shot keeps its own scale: at scale 0.5, a volume lowered to 0.4 gives 0.2.
    for (const OneShot& s : oneShots_) m.setVolume(s.voice, volume * s.scale);
    sentVolume_ = volume;
  }
  if (loop != sentLoop_) {
    m.setLoop(main_, loop);
    sentLoop_ = loop;
  }
}

void registerAudioComponents() {
  registerComponent<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("output", &AudioSource::output)
      .method("Play", &AudioSource::Play)
      .method("PlayOnce", &AudioSource::PlayOnce)
      .method("PlayClip", &AudioSource::PlayClip)
      .method("Stop", &AudioSource::Stop);
}

}  // namespace gr
