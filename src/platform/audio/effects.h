// effects.h -- echo and reverb tail for the synthesizer.
//
// Both read a stereo input and ADD their wet signal, scaled by `wet`, into an
// output buffer of the same length, so a renderer can keep dry and wet apart or
// mix them in place. Both are linear and start from silence: rendering the same
// input twice gives the same samples, and tails can be wrapped onto a loop's start.
#pragma once

#include <cstddef>
#include <vector>

namespace gr::audio {

struct EchoSettings {
  float delay = 0.25f;     // seconds between repeats
  float feedback = 0.35f;  // level of each repeat relative to the one before
  float damp = 0.3f;       // 0..1: how much each repeat loses its top end
  bool pingPong = false;   // repeats alternate between left and right
};

struct ReverbSettings {
  float decay = 1.5f;      // seconds for the tail to fall by 60 dB
  float damp = 0.4f;       // 0..1: high frequencies die faster
  float predelay = 0.01f;  // seconds before the tail starts
  float width = 1.0f;      // 0 mono .. 1 full stereo
};

// Seconds after the input ends until the effect's output is below -60 dB.
double echoTailSeconds(const EchoSettings& echo);
double reverbTailSeconds(const ReverbSettings& reverb);

// A delay line that keeps its place between calls.
class DelayLine {
 public:
  explicit DelayLine(std::size_t length) : data_(length > 0 ? length : 1, 0.0f) {}
  float read() const { return data_[pos_]; }
  void write(float v) {
    data_[pos_] = v;
    pos_ = pos_ + 1 == data_.size() ? 0 : pos_ + 1;
  }

 private:
  std::vector<float> data_;
  std::size_t pos_ = 0;
};

// The echo as a running effect: one frame in, the wet frame out. Feeding a
// signal in pieces gives the same samples as feeding it whole.
class Echo {
 public:
  explicit Echo(const EchoSettings& settings);
  void process(float inL, float inR, float& outL, float& outR);

 private:
  DelayLine left_, right_;
  float feedback_, damp_;
  bool pingPong_;
  float lowL_ = 0.0f, lowR_ = 0.0f;
};

// The reverb as a running effect, like Echo.
class Reverb {
 public:
  explicit Reverb(const ReverbSettings& settings);
  ~Reverb();
  Reverb(Reverb&&) noexcept;
  void process(float inL, float inR, float& outL, float& outR);

 private:
  struct Channel;
  DelayLine pre_;
  std::vector<Channel> channels_;  // left, right
  float same_, cross_;
};

void addEcho(const EchoSettings& echo, const std::vector<float>& in, std::vector<float>& out, float wet);
void addReverb(const ReverbSettings& reverb, const std::vector<float>& in, std::vector<float>& out, float wet);

}  // namespace gr::audio
