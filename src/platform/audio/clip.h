// clip.h -- a rendered sound: interleaved stereo float frames at 48 kHz.
//
// A Clip is immutable once built and shared by pointer between the library, the
// mixer's game-side bookkeeping and the audio thread; the audio thread only ever
// reads it through a raw pointer while the game side holds a reference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_format.h"

namespace gr::audio {

struct Clip {
  std::string name;
  std::vector<float> samples;  // frames * kChannels, interleaved L, R
  bool loopable = false;       // its end joins its start without a click

  long long frames() const { return static_cast<long long>(samples.size()) / kChannels; }
  double lengthSeconds() const { return framesToSeconds(frames()); }
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace gr::audio
