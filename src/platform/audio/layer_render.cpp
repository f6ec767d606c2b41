// layer_render.cpp -- oscillator, envelope, filter and pan for one note of a layer.
//
// Pitch, filter cutoff, modulation depth and envelope are computed once per
// control block of 16 samples and ramped or held inside it: cheap, and fine
// enough that sweeps and attacks stay smooth.
#include "platform/audio/layer_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/audio_format.h"
#include "platform/audio/decibel.h"
#include "platform/audio/oscillator.h"
#include "platform/audio/random.h"
#include "platform/audio/svf_filter.h"

namespace gr::audio {

namespace {

constexpr int kBlock = 16;
constexpr double kShape = 5.0;  // how steeply decays and releases fall

// Falls from 1 at x = 0 to exactly 0 at x = 1, fast at first like a real decay.
double decayShape(double x) {
  // Subtracting e^-5 (about 0.0067) and rescaling makes the end exactly 0; the plain exponential
  // would leave a step there. At x = 0.5 the level is already down to about 0.076.
  static const double floorLevel = std::exp(-kShape);
  return (std::exp(-kShape * x) - floorLevel) / (1.0 - floorLevel);
}

double releaseSeconds(const Envelope& env) {
  // The 1 ms floor keeps envelopeAt from dividing by zero. The voice's length uses this same
  // value, so it ends where the envelope reaches 0.
  return std::max(env.release, 0.001f);
}

void panGains(float pan, float& left, float& right) {
  // Pan -1..1 becomes an angle of 0..90 degrees, and the squares of cosine and sine sum to 1, so
  // the power stays constant. The root 2 makes the centre 1.0 on both sides; hard left is 1.414
  // and 0.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * 3.141592653589793;
  left = static_cast<float>(std::cos(angle) * 1.41421356);
  right = static_cast<float>(std::sin(angle) * 1.41421356);
}

// Everything that changes only once per control block.
struct BlockState {
  double hz = 0.0;
  double fmIndex = 0.0;
  float ampStart = 0.0f;
  float ampEnd = 0.0f;
};

BlockState blockState(const Patch& patch, const Note& note, double t, double gain) {
  BlockState s;
  double semis = patch.pitch.at(t);
  if (patch.vibratoHz > 0.0f && patch.vibratoSemitones != 0.0f) {
    const double fade = patch.vibratoDelay > 0.0f ? std::min(1.0, t / patch.vibratoDelay) : 1.0;
    semis += fade * patch.vibratoSemitones * std::sin(kTwoPi * patch.vibratoHz * t);
  }
  const double base = patch.fixedHz > 0.0f ? patch.fixedHz : note.hz;
  s.hz = base * std::exp2(semis / 12.0);
  s.fmIndex = patch.fmIndex.at(t);
  double trem = 1.0;
  if (patch.tremoloHz > 0.0f) {
    trem = 1.0 - patch.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * patch.tremoloHz * t));
  }
  const double dtBlock = static_cast<double>(kBlock) / kSampleRate;
  // The envelope is taken at both ends of the block so that render can ramp between them; pitch
  // and FM depth are held at their starting value.
  s.ampStart = static_cast<float>(envelopeAt(patch.env, t, note.gate) * gain * trem);
  s.ampEnd = static_cast<float>(envelopeAt(patch.env, t + dtBlock, note.gate) * gain * trem);
  return s;
}

double cutoffAt(const Patch& patch, const Note& note, double t) {
  const Sweep& c = patch.cutoff;
  // Interpolating in octaves makes a sweep sound even: halfway from 400 to 1600 is 800, not 1000.
  // The floor keeps the logarithm finite for a cutoff of 0.
  const double from = std::log2(std::max(c.from, 1e-3f));
  const double to = std::log2(std::max(c.to, 1e-3f));
  double hz = std::exp2(from + (to - from) * c.progress(t));
  // Here the swept value is a multiple of the base pitch: 4 on a 220 Hz note gives 880 Hz.
  if (patch.cutoffTracksPitch) hz *= patch.fixedHz > 0.0f ? patch.fixedHz : note.hz;
  return hz;
}

}  // namespace

float Sweep::progress(double t) const {
  if (time <= 0.0f) return 1.0f;
  double p = std::clamp(t / time, 0.0, 1.0);
  // A curve above 1 does more of the move early: with 2, half the time covers 1 - 0.5^2 = 0.75 of
  // the way.
  if (curve != 1.0f) p = 1.0 - std::pow(1.0 - p, static_cast<double>(curve));
  return static_cast<float>(p);
}

float Sweep::at(double t) const {
  return from + (to - from) * progress(t);
}

float envelopeAt(const Envelope& env, double t, double gate) {
  auto held = [&env](double u) {
    const double attack = std::max(env.attack, 0.0005f);
    if (u < attack) return u / attack;
    const double d = u - attack;
    if (env.decay <= 0.0f || d >= env.decay) return static_cast<double>(env.sustain);
    return env.sustain + (1.0 - env.sustain) * decayShape(d / env.decay);
  };
  if (t < 0.0) return 0.0f;
  if (t < gate) return static_cast<float>(held(t));
  const double tr = t - gate;
  const double release = releaseSeconds(env);
  if (tr >= release) return 0.0f;
  // The release falls from the level reached when the gate closed, not from sustain: a 0.1 s
  // attack let go at 0.05 s starts its release at 0.5.
  return static_cast<float>(held(std::max(gate, 0.0)) * decayShape(tr / release));
}

double layerSeconds(const Patch& patch, const Note& note) {
  return patch.start + std::max(note.gate, 0.0) + releaseSeconds(patch.env);
}

LayerVoice::LayerVoice(const Patch& patch, const Note& note, long long noteStart)
    : patch_(&patch),
      note_(note),
      first_(noteStart + std::llround(patch.start * kSampleRate)),
      length_(static_cast<long long>(std::ceil((std::max(note.gate, 0.0) + releaseSeconds(patch.env)) * kSampleRate))),
      gain_(dbToGain(patch.gainDb) * note.velocity),
      filtered_(patch.filter != FilterKind::None),
      cutoffMoves_(patch.cutoff.moves() || (patch.cutoffTracksPitch && patch.pitch.moves())) {
  const int n = std::clamp(patch.unison, 1, 16);
  const std::uint64_t seed = Random::mix(patch.seed) ^ note.seed;
  Random rng(seed);
  unison_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Unison& v = unison_[static_cast<size_t>(i)];
    // Copies sit evenly from -0.5 to 0.5: three of them at detuneCents 20 are tuned to -10, 0 and
    // +10 cents.
    const double spread = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1) - 0.5;
    v.ratio = std::exp2(patch.detuneCents * spread / 1200.0);
    v.phase = n == 1 ? 0.0 : rng.unit();
    const float pan =
        n == 1 ? patch.pan : std::clamp(patch.pan + patch.width * static_cast<float>(2.0 * spread), -1.0f, 1.0f);
    panGains(pan, v.left, v.right);
    const float norm = 1.0f / std::sqrt(static_cast<float>(n));
    v.left *= norm;
    v.right *= norm;
    v.noise = Random(seed * 7919 + static_cast<std::uint64_t>(i) + 1);
  }
  panGains(patch.pan, monoL_, monoR_);
}

void LayerVoice::beginControlBlock() {
  const double t = static_cast<double>(done_) / kSampleRate;
  const BlockState s = blockState(*patch_, note_, t, gain_);
  hz_ = s.hz;
  fmIndex_ = s.fmIndex;
  ampStart_ = s.ampStart;
  ampEnd_ = s.ampEnd;
  if (filtered_ && (done_ == 0 || cutoffMoves_)) {
    const double fc = cutoffAt(*patch_, note_, t);
    filterL_.set(patch_->filter, fc, patch_->resonance);
    filterR_.set(patch_->filter, fc, patch_->resonance);
  }
}

void LayerVoice::render(float* out, long long from, int frames) {
  const Patch& patch = *patch_;
  const bool mono = unison_.size() == 1;
  // Counted from the voice's own first sample. With first_ at 1000, a piece of 64 frames from 960
  // stops at 24 and fills frames 40 to 63 of `out`; a piece that ends before the voice starts
  // gives a negative stop and renders nothing.
  const long long stop = std::min(length_, from + frames - first_);
  while (done_ < stop) {
    // A piece may end inside a block: at done_ = 24 the next call goes on with the values stored
    // at 16. Recomputing them there would make the sound depend on how it is cut.
    if (done_ % kBlock == 0) beginControlBlock();
    const long long blockEnd = std::min(stop, (done_ / kBlock + 1) * kBlock);
    for (; done_ < blockEnd; ++done_) {
      const float amp = ampStart_ + (ampEnd_ - ampStart_) * (static_cast<float>(done_ % kBlock) / kBlock);
      double l = 0.0, r = 0.0;
      for (Unison& v : unison_) {
        double x;
        if (patch.wave == Wave::Noise) {
          x = v.noise.bipolar();
        } else {
          const double dt = hz_ * v.ratio / kSampleRate;
          double ph = v.phase;
          if (patch.fmRatio > 0.0f) {
            // fmIndex_ is in radians and phases are in cycles, hence the division. The shift goes
            // into the local ph, leaving v.phase to advance at the plain pitch.
            ph = wrapPhase(ph + fmIndex_ * std::sin(kTwoPi * v.modPhase) / kTwoPi);
            v.modPhase = wrapPhase(v.modPhase + dt * patch.fmRatio);
          }
          x = oscillate(patch.wave, ph, dt, patch.duty);
          v.phase = wrapPhase(v.phase + dt);
        }
        if (mono) {
          l = x;
        } else {
          l += x * v.left;
          r += x * v.right;
        }
      }
      if (mono) {
        // With one copy, panning comes after the filter, so a single filter serves both sides.
        const double y = filtered_ ? filterL_.process(l) : l;
        l = y * monoL_;
        r = y * monoR_;
      } else if (filtered_) {
        l = filterL_.process(l);
        r = filterR_.process(r);
      }
      // Frames dropped below have still run the oscillators and filters, so their state is right
      // when output starts.
      const long long f = first_ + done_ - from;
      if (f < 0) continue;  // catching up to a late start
      out[2 * f] += static_cast<float>(l * amp);
      out[2 * f + 1] += static_cast<float>(r * amp);
    }
  }
}

void renderLayer(const Patch& patch, const Note& note, float* out, long long outFrames, long long startFrame) {
  LayerVoice voice(patch, note, startFrame);
  if (voice.end() <= 0) return;
  for (long long from = 0; from < outFrames;) {  // int-sized pieces of a possibly long buffer
    const int n = static_cast<int>(std::min<long long>(outFrames - from, 1 << 20));
    voice.render(out + 2 * from, from, n);
    from += n;
  }
}

}  // namespace gr::audio
