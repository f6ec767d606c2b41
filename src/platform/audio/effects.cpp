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

// The low-pass sits inside the feedback loop, so each trip round loses more treble. The output is
// taken ahead of it: a single 1 comes back after `length` calls as 1, and one length later as
// feedback * (1 - damp).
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
  // An input of 1 gives -0.5 at once, 0.75 after one length and 0.375 after two: the sound is
  // spread out in time while its total energy stays 1.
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
      // Sound goes round this comb decay * kSampleRate / l times in `decay` seconds, and g is the
      // factor per trip that brings the product to 0.001, or -60 dB. A comb one tenth as long as
      // the decay gets 10^-0.3, about 0.5; longer combs get less, so the combs fade together.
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
  // The first repeat is at input level, and each later one is fb times the last. For 0.35 it takes
  // 6.58 steps, rounded up to 7, to reach 0.001, so a 0.25 s delay gives 0.25 * 8 = 2 s.
  return echo.delay * (1.0 + std::ceil(std::log(0.001) / std::log(fb)));
}

double reverbTailSeconds(const ReverbSettings& reverb) {
  return reverb.predelay + std::max(reverb.decay, 0.05f) + 0.05;
}

Echo::Echo(const EchoSettings& s)
    : left_(static_cast<size_t>(std::max(1.0, std::round(static_cast<double>(s.delay) * kSampleRate)))),
      right_(static_cast<size_t>(std::max(1.0, std::round(static_cast<double>(s.delay) * kSampleRate)))),
      feedback_(std::clamp(s.feedback, 0.0f, 0.95f)),
      damp_(std::clamp(s.damp, 0.0f, 0.95f)),
      pingPong_(s.pingPong) {}

void Echo::process(float inL, float inR, float& outL, float& outR) {
  outL = left_.read();
  outR = right_.read();
  lowL_ = outL * (1.0f - damp_) + lowL_ * damp_;
  lowR_ = outR * (1.0f - damp_) + lowR_ * damp_;
  if (pingPong_) {
    // The input enters on the left only (as a mono sum); repeats then bounce.
    left_.write((inL + inR) * 0.5f + lowR_ * feedback_);
    // The input comes out left after one delay, right after two and left again after three, one
    // factor of feedback lower each time.
    right_.write(lowL_ * feedback_);
  } else {
    left_.write(inL + lowL_ * feedback_);
    right_.write(inR + lowR_ * feedback_);
  }
}

struct Reverb::Channel : ReverbChannel {
  using ReverbChannel::ReverbChannel;
};

Reverb::Reverb(const ReverbSettings& s)
    : pre_(static_cast<size_t>(std::max(1.0, std::round(static_cast<double>(s.predelay) * kSampleRate)))) {
  channels_.emplace_back(s, 0);
  channels_.emplace_back(s, kStereoSpread);
  const float w = std::clamp(s.width, 0.0f, 1.0f);
  // The two factors sum to 1: width 1 keeps the channels apart (1 and 0), width 0 gives both
  // outputs the same mix (0.5 and 0.5).
  same_ = (1.0f + w) * 0.5f;
  cross_ = (1.0f - w) * 0.5f;
}
// Defined here because destroying or moving the vector needs the complete Channel, which the
// header only declares.
Reverb::~Reverb() = default;
Reverb::Reverb(Reverb&&) noexcept = default;

void Reverb::process(float inL, float inR, float& outL, float& outR) {
  constexpr float kInputGain = 0.06f;  // keeps a full-scale input's tail near full scale
  const float delayed = pre_.read();
  pre_.write((inL + inR) * kInputGain);
  const float l = channels_[0].process(delayed);
  const float r = channels_[1].process(delayed);
  outL = l * same_ + r * cross_;
  outR = r * same_ + l * cross_;
}

void addEcho(const EchoSettings& echo, const std::vector<float>& in, std::vector<float>& out, float wet) {
  // The tail is cut at the shorter buffer, so `in` needs silence after the sound for the repeats
  // to ring out.
  const size_t frames = std::min(in.size(), out.size()) / 2;
  Echo effect(echo);
  for (size_t i = 0; i < frames; ++i) {
    float l, r;
    effect.process(in[2 * i], in[2 * i + 1], l, r);
    out[2 * i] += l * wet;
    out[2 * i + 1] += r * wet;
  }
}

void addReverb(const ReverbSettings& reverb, const std::vector<float>& in, std::vector<float>& out, float wet) {
  const size_t frames = std::min(in.size(), out.size()) / 2;
  Reverb effect(reverb);
  for (size_t i = 0; i < frames; ++i) {
    float l, r;
    effect.process(in[2 * i], in[2 * i + 1], l, r);
    out[2 * i] += l * wet;
    out[2 * i + 1] += r * wet;
  }
}

}  // namespace gr::audio
