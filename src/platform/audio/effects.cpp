// effects.cpp -- a damped feedback delay, and a reverb of parallel damped combs
// feeding series all-passes (the classic Schroeder-Moorer layout).
//
// Comb lengths are mutually prime so their echoes never line up into a flutter;
// the right channel's combs are slightly longer than the left's for width.
#include "platform/audio/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/audio_format.h"

namespace gr::audio {

namespace {

class DelayLine {
 public:
  explicit DelayLine(size_t length) : data_(std::max<size_t>(length, 1), 0.0f) {}
  float read() const { return data_[pos_]; }
  void write(float v) {
    data_[pos_] = v;
    pos_ = pos_ + 1 == data_.size() ? 0 : pos_ + 1;
  }
  size_t length() const { return data_.size(); }

 private:
  std::vector<float> data_;
  size_t pos_ = 0;
};

class DampedComb {
 public:
  DampedComb(size_t length, float feedback, float damp) : line_(length), feedback_(feedback), damp_(damp) {}
  float process(float in) {
    const float out = line_.read();
    low_ = out * (1.0f - damp_) + low_ * damp_;
    line_.write(in + low_ * feedback_);
    return out;
  }

 private:
  DelayLine line_;
  float feedback_;
  float damp_;
  float low_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : line_(length) {}
  float process(float in) {
    const float delayed = line_.read();
    const float v = in + delayed * 0.5f;
    line_.write(v);
    return delayed - v * 0.5f;
  }

 private:
  DelayLine line_;
};

constexpr std::array<int, 8> kCombLengths = {1201, 1291, 1373, 1451, 1531, 1613, 1693, 1777};
constexpr std::array<int, 4> kAllPassLengths = {563, 433, 347, 227};
constexpr int kStereoSpread = 29;

struct ReverbChannel {
  std::vector<DampedComb> combs;
  std::vector<AllPass> allPasses;

  ReverbChannel(const ReverbSettings& s, int spread) {
    const double decay = std::max(s.decay, 0.05f);
    for (int len : kCombLengths) {
      const int l = len + spread;
      const float g = static_cast<float>(std::pow(10.0, -3.0 * l / (decay * kSampleRate)));
      combs.emplace_back(static_cast<size_t>(l), g, std::clamp(s.damp, 0.0f, 0.95f));
    }
    for (int len : kAllPassLengths) allPasses.emplace_back(static_cast<size_t>(len + spread));
  }
  float process(float in) {
    float sum = 0.0f;
    for (DampedComb& c : combs) sum += c.process(in);
    for (AllPass& a : allPasses) sum = a.process(sum);
    return sum;
  }
};

}  // namespace

double echoTailSeconds(const EchoSettings& echo) {
  const double fb = std::clamp(static_cast<double>(echo.feedback), 0.0, 0.95);
  if (fb <= 0.001) return echo.delay;
  return echo.delay * (1.0 + std::ceil(std::log(0.001) / std::log(fb)));
}

double reverbTailSeconds(const ReverbSettings& reverb) {
  return reverb.predelay + std::max(reverb.decay, 0.05f) + 0.05;
}

void addEcho(const EchoSettings& echo, const std::vector<float>& in, std::vector<float>& out, float wet) {
  const size_t frames = std::min(in.size(), out.size()) / 2;
  const size_t len = static_cast<size_t>(std::max(1.0, std::round(static_cast<double>(echo.delay) * kSampleRate)));
  DelayLine left(len), right(len);
  const float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
  const float damp = std::clamp(echo.damp, 0.0f, 0.95f);
  float lowL = 0.0f, lowR = 0.0f;
  for (size_t i = 0; i < frames; ++i) {
    const float dl = left.read();
    const float dr = right.read();
    lowL = dl * (1.0f - damp) + lowL * damp;
    lowR = dr * (1.0f - damp) + lowR * damp;
    if (echo.pingPong) {
      // The input enters on the left only (as a mono sum); repeats then bounce.
      left.write((in[2 * i] + in[2 * i + 1]) * 0.5f + lowR * fb);
      right.write(lowL * fb);
    } else {
      left.write(in[2 * i] + lowL * fb);
      right.write(in[2 * i + 1] + lowR * fb);
    }
    out[2 * i] += dl * wet;
    out[2 * i + 1] += dr * wet;
  }
}

void addReverb(const ReverbSettings& reverb, const std::vector<float>& in, std::vector<float>& out, float wet) {
  const size_t frames = std::min(in.size(), out.size()) / 2;
  DelayLine pre(static_cast<size_t>(std::max(1.0, std::round(static_cast<double>(reverb.predelay) * kSampleRate))));
  ReverbChannel left(reverb, 0), right(reverb, kStereoSpread);
  const float w = std::clamp(reverb.width, 0.0f, 1.0f);
  const float same = (1.0f + w) * 0.5f, cross = (1.0f - w) * 0.5f;
  constexpr float kInputGain = 0.06f;  // keeps a full-scale input's tail near full scale
  for (size_t i = 0; i < frames; ++i) {
    const float delayed = pre.read();
    pre.write((in[2 * i] + in[2 * i + 1]) * kInputGain);
    const float l = left.process(delayed);
    const float r = right.process(delayed);
    out[2 * i] += (l * same + r * cross) * wet;
    out[2 * i + 1] += (r * same + l * cross) * wet;
  }
}

}  // namespace gr::audio
