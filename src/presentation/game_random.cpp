// game_random.cpp -- the one generator behind the game's draws.
#include "presentation/game_random.h"

#include <cmath>
#include <limits>
#include <random>

namespace game {
namespace {

constexpr std::uint32_t kDefaultSeed = 20240601u;

std::mt19937& generator() {
  static std::mt19937 g(kDefaultSeed);
  return g;
}

}  // namespace

int randomRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator());
}

float randomValue() {
  // The upper bound of uniform_real_distribution is open; nudge it so 1 can come out.
  std::uniform_real_distribution<float> d(0.0f, std::nextafter(1.0f, std::numeric_limits<float>::max()));
  const float v = d(generator());
  return v > 1.0f ? 1.0f : v;
}

void seedRandom(std::uint32_t seed) {
  generator().seed(seed);
}

}  // namespace game
