// game_random.h -- the game's random draws (bump sounds, congratulation words,
// particle turns).
//
// Invariant: one generator for the whole game, seeded with a fixed value, so a headless
// run with the same inputs draws the same numbers. Integer ranges include the lower
// bound and exclude the upper one; float ranges include both bounds.
#pragma once

#include <cstdint>

namespace game {

// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
int randomRange(int minInclusive, int maxExclusive);
// A number in [0, 1], both ends included.
float randomValue();
// Restarts the sequence (tests pin draws with it).
void seedRandom(std::uint32_t seed);

}  // namespace game
