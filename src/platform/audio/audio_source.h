// audio_source.h -- the component that plays clips from a scene object.
//
// A source has its own clip (played from the start by play(), looping when
// `loop` is set; a play in the frame it already started keeps that start) and can also fire one-shots that overlap it.
// Its `volume` is clamped to 0..1 on every write and applies to everything it plays, also while it plays; the audio
// engine passes field changes to the mixer once per frame. Disabling the source, deactivating or destroying its object
// stops all it plays.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace gr {

class AudioEngine;

class AudioSource : public Component {
 public:
  AudioClip clip;
  UnitLevel volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // start the clip when the source is enabled
  audio::MixGroup output = audio::MixGroup::Sound;

  AudioSource() = default;
  AudioSource(const AudioSource& other);

  void play();      // own clip from the start (restarts)
  void playOnce();  // own clip once, over anything playing
  void playOnce(const AudioClip& other, float volumeScale = 1.0f);
  void stop();             // everything this source plays
  bool isPlaying() const;  // own clip or a one-shot still sounding
  double clipLength() const { return clip.lengthSeconds(); }

  // By name, for scene data and scheduling.
  void Play() { play(); }
  void PlayOnce() { playOnce(); }
  void Stop() { stop(); }
  void PlayClip(const std::string& name);

  // The audio engine, once per frame: passes volume and loop changes on.
  void sync(audio::Mixer& mixer);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct OneShot {
    audio::VoiceId voice;
    float scale = 1.0f;
  };
  audio::Mixer* mixer() const;
  audio::VoiceId start(const AudioClip& c, float gain, bool looping);

  AudioEngine* audio_ = nullptr;
  audio::VoiceId main_;
  std::vector<OneShot> oneShots_;
  float sentVolume_ = -1.0f;
  bool sentLoop_ = false;
  std::uint64_t startedFrame_ = 0;  // of the last play(), and its clip
  const audio::ClipAsset* startedClip_ = nullptr;
};

void registerAudioComponents();

}  // namespace gr
