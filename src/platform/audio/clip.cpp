// clip.cpp -- packing a clip's samples as 16-bit.
#include "platform/audio/clip.h"

#include <algorithm>
#include <cmath>

namespace gr::audio {

std::int16_t packSample(float v) {
  const float scaled = std::clamp(v, -1.0f, 1.0f) * kPackedScale;
  return static_cast<std::int16_t>(std::lround(scaled));
}

std::vector<float> Clip::floatSamples() const {
  if (packed.empty()) return samples;
  std::vector<float> out(packed.size());
  std::transform(packed.begin(), packed.end(), out.begin(), unpackSample);
  return out;
}

Clip packClip(Clip clip) {
  if (!clip.packed.empty()) return clip;
  clip.packed.resize(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), clip.packed.begin(), packSample);
  clip.samples = std::vector<float>();  // its memory goes, not only its size
  return clip;
}

}  // namespace gr::audio
