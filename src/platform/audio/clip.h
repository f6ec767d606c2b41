// clip.h -- a rendered sound: interleaved stereo frames at 48 kHz.
//
// A Clip is immutable once built and shared by pointer between the library, the
// mixer's game-side bookkeeping and the audio thread; the audio thread only ever
// reads it through a raw pointer while the game side holds a reference.
// Its frames are held one of two ways, never both: as 32-bit floats (what renders
// make: songs rendered offline, tests) or packed as 16-bit integers (the sound
// effects the game holds for a session: half the memory, quantisation noise 96 dB
// down). `floatSamples` reads either the way the mixer does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_format.h"

namespace gr::audio {

// A packed sample's value: full scale is +-32767, so 0 and +-1 are exact.
constexpr float kPackedScale = 32767.0f;
inline float unpackSample(std::int16_t v) {
  return static_cast<float>(v) * (1.0f / kPackedScale);
}
// Rounded to the nearest step; beyond full scale is held at it.
std::int16_t packSample(float v);

struct Clip {
  std::string name;
  std::vector<float> samples;        // frames * kChannels, interleaved L, R (empty when packed)
  std::vector<std::int16_t> packed;  // the same, as 16-bit (empty unless packed)
  bool loopable = false;             // its end joins its start without a click

  std::size_t sampleCount() const { return packed.empty() ? samples.size() : packed.size(); }
  long long frames() const { return static_cast<long long>(sampleCount()) / kChannels; }
  double lengthSeconds() const { return framesToSeconds(frames()); }
  // Every sample as the mixer plays it.
  std::vector<float> floatSamples() const;
};

// The clip with its float samples packed as 16-bit.
Clip packClip(Clip clip);

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace gr::audio
