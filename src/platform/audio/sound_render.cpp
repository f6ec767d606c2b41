// sound_render.cpp -- renders sound effects from their descriptions.
#include "platform/audio/sound_render.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/effects.h"
#include "platform/audio/layer_render.h"
#include "platform/audio/mastering.h"

namespace gr::audio {

namespace {

constexpr double kMaxAutoLength = 10.0;
constexpr double kBaseHz = 440.0;  // pitch of layers that name no frequency

Note layerNote(const Patch& layer) {
  Note n;
  n.hz = kBaseHz;
  n.gate = soundLayerGate(layer);
  n.velocity = 1.0f;
  return n;
}

}  // namespace

double soundLength(const SoundDesc& sound) {
  if (sound.length > 0.0) return sound.length;
  double end = 0.0;
  for (const Patch& p : sound.layers) end = std::max(end, layerSeconds(p, layerNote(p)));
  if (sound.echo) end += echoTailSeconds(*sound.echo);
  if (sound.reverb) end += reverbTailSeconds(*sound.reverb);
  return std::min(end, kMaxAutoLength);
}

long long soundFrames(const SoundDesc& sound) {
  return std::max<long long>(1, secondsToFrames(soundLength(sound)));
}

Clip renderSound(const SoundDesc& sound) {
  const long long frames = soundFrames(sound);
  const bool loops = sound.loopCrossfade >= 0.0;
  const long long fade = loops ? secondsToFrames(sound.loopCrossfade) : 0;
  const long long total = frames + fade;

  std::vector<float> dry(static_cast<size_t>(total) * kChannels, 0.0f);
  for (const Patch& p : sound.layers) renderLayer(p, layerNote(p), dry.data(), total, 0);

  std::vector<float> mixed = dry;
  if (sound.echo) addEcho(*sound.echo, dry, mixed, sound.echoMix);
  if (sound.reverb) addReverb(*sound.reverb, dry, mixed, sound.reverbMix);
  removeDc(mixed);
  if (loops) {
    crossfadeLoop(mixed, frames, fade);
  } else {
    fadeOutEnd(mixed, std::min<long long>(frames, kSampleRate / 250));  // 4 ms
  }
  normalizePeak(mixed, sound.levelDb);

  Clip clip;
  clip.name = sound.name;
  clip.samples = std::move(mixed);
  clip.loopable = loops;
  return clip;
}

}  // namespace gr::audio
