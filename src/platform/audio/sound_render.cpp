// sound_render.cpp -- renders sound effects from their descriptions.
#include "platform/audio/sound_render.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

// The echo and the reverb of the dry layers added to them in one buffer: each frame is
// read before its wet signal is added, in the order a separate dry copy would give
// (dry, plus echo, plus reverb), so the samples are the same without the copy.
void addEffectsInPlace(const SoundDesc& sound, std::vector<float>& stereo) {
  if (!sound.echo && !sound.reverb) return;
  std::optional<Echo> echo;
  std::optional<Reverb> reverb;
  if (sound.echo) echo.emplace(*sound.echo);
  if (sound.reverb) reverb.emplace(*sound.reverb);
  for (size_t i = 0; i + 1 < stereo.size(); i += kChannels) {
    const float dryL = stereo[i], dryR = stereo[i + 1];
    float l = dryL, r = dryR, wetL = 0.0f, wetR = 0.0f;
    if (echo) {
      echo->process(dryL, dryR, wetL, wetR);
      l += wetL * sound.echoMix;
      r += wetR * sound.echoMix;
    }
    if (reverb) {
      reverb->process(dryL, dryR, wetL, wetR);
      l += wetL * sound.reverbMix;
      r += wetR * sound.reverbMix;
    }
    stereo[i] = l;
    stereo[i + 1] = r;
  }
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

  std::vector<float> mixed(static_cast<size_t>(total) * kChannels, 0.0f);
  for (const Patch& p : sound.layers) renderLayer(p, layerNote(p), mixed.data(), total, 0);
  addEffectsInPlace(sound, mixed);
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
