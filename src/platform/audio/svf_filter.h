// svf_filter.h -- a resonant state-variable filter (low, high or band pass).
//
// Trapezoidal integration keeps it stable while the cutoff sweeps, even at high
// resonance. Cutoff is clamped below the Nyquist limit; coefficients are set per
// control block by the caller, not per sample.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_format.h"
#include "platform/audio/patch.h"

namespace gr::audio {

class SvfFilter {
 public:
  void set(FilterKind kind, double cutoffHz, double q) {
    kind_ = kind;
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(3.141592653589793 * fc / kSampleRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  double process(double v0) {
    const double v3 = v0 - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (kind_) {
      case FilterKind::LowPass:
        return v2;
      case FilterKind::HighPass:
        return v0 - k_ * v1 - v2;
      case FilterKind::BandPass:
        return v1;
      case FilterKind::None:
        return v0;
    }
    return v0;
  }

 private:
  FilterKind kind_ = FilterKind::None;
  double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace gr::audio
