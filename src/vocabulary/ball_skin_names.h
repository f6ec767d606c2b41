// ball_skin_names.h -- the ball skin names by skin number (the order of the skin
// templates and of the skin unlock keys).
//
// Invariant: skin k is named skinNames()[k]; skin 0 is "Matrix", the skin every player has.
#pragma once

#include <string>
#include <vector>

namespace game {

struct BallSkinNames {
  BallSkinNames() = delete;

  static constexpr int SKIN_COUNT = 18;

  static const std::vector<std::string>& skinNames();
  // The name of skin `number`; the empty string when there is no such skin.
  static const std::string& skinName(int number);
};

}  // namespace game
