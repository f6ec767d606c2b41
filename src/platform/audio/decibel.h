// decibel.h -- conversions between decibels and linear amplitude factors.
//
// 0 dB is unity; every -6.02 dB halves the amplitude. Levels at or below
// kSilenceDb map to exactly 0, so a slider at its bottom really mutes.
#pragma once

#include <cmath>

namespace gr::audio {

inline constexpr float kSilenceDb = -80.0f;

inline float dbToGain(float db) {
  if (!(db > kSilenceDb)) return 0.0f;  // also catches NaN and -inf
  return std::pow(10.0f, db / 20.0f);
}

inline float gainToDb(float gain) {
  if (!(gain > 0.0f)) return kSilenceDb;
  const float db = 20.0f * std::log10(gain);
  return db < kSilenceDb ? kSilenceDb : db;
}

}  // namespace gr::audio
