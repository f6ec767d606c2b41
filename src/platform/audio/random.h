// random.h -- the synthesizer's seeded noise source.
//
// A tiny xorshift generator: the same seed gives the same sequence on every
// machine and build, which is what makes a description render bit-identically.
#pragma once

#include <cstdint>
#include <string_view>

namespace gr::audio {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(mix(seed + 0x9E3779B97F4A7C15ull)) {
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
  }
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // Uniform in [-1, 1).
  float bipolar() { return static_cast<float>(next() >> 40) * (2.0f / 16777216.0f) - 1.0f; }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

  // A stable hash of a name (FNV-1a), for seeds that must not change between builds.
  static std::uint64_t hashName(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
  }

  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace gr::audio
