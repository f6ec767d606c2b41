// oscillator.h -- band-limited waveforms evaluated at a phase in [0, 1).
//
// Saw and square use a polynomial step correction (PolyBLEP) so high notes stay
// smooth instead of buzzing with aliases; triangle and sine need none. Noise is
// not here: it has no phase and comes from the seeded Random.
#pragma once

#include <cmath>

#include "platform/audio/patch.h"

namespace gr::audio {

inline constexpr double kTwoPi = 6.283185307179586;

// Correction around a step at phase 0, for a phase advance of dt per sample.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

inline double wrapPhase(double p) {
  return p - std::floor(p);
}

// One sample of a periodic wave. `dt` is the phase advance per sample.
inline double oscillate(Wave wave, double phase, double dt, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Saw:
      return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += polyBlep(phase, dt);
      v -= polyBlep(wrapPhase(phase + 1.0 - duty), dt);
      return v;
    }
    case Wave::Triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Noise:
      return 0.0;
  }
  return 0.0;
}

}  // namespace gr::audio
