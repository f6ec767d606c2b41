// level_catalogue.h -- where the levels sit in the scene list, and the level name of
// every position (the one table that maps position <-> level name).
//
// Invariant: position p in 1..35 is easy level LEVEL_p, p in 36..62 is hard level
// BONUS_LEVEL_(p - 35); a level's scene name is its level name. Every other position
// (0, the menus at 63..75, "Finale" at 76) has no level name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/global_constants.h"

namespace game {

struct LevelCatalogue {
  LevelCatalogue() = delete;

  static constexpr int FIRST_EASY_LEVEL = 1;
  static constexpr int LAST_EASY_LEVEL = GlobalConstants::INT_OF_EASY_LEVELS;               // 35
  static constexpr int FIRST_HARD_LEVEL = LAST_EASY_LEVEL + 1;                              // 36
  static constexpr int LAST_LEVEL = LAST_EASY_LEVEL + GlobalConstants::INT_OF_HARD_LEVELS;  // 62
  static_assert(LAST_LEVEL < GlobalConstants::INT_OF_FINALE, "the finale follows the levels");

  static constexpr bool isEasyLevel(int position) {
    return position >= FIRST_EASY_LEVEL && position <= LAST_EASY_LEVEL;
  }
  static constexpr bool isHardLevel(int position) { return position >= FIRST_HARD_LEVEL && position <= LAST_LEVEL; }
  static constexpr bool isLevel(int position) { return isEasyLevel(position) || isHardLevel(position); }

  // Level name of a position; the empty string when the position holds no level.
  static const std::string& levelName(int position);
  // Position of a level name (exact, case-sensitive); -1 when it names no level.
  static int levelPosition(std::string_view name);
  // Entry p is the level name of position p, for p in 0..LAST_LEVEL (entry 0 is "").
  static const std::vector<std::string>& levelNames();
};

}  // namespace game
