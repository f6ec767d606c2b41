// level_catalogue.cpp -- the level name table, built from the named constants so the
// names are written once.
#include "vocabulary/level_catalogue.h"

namespace game {

const std::vector<std::string>& LevelCatalogue::levelNames() {
  using G = GlobalConstants;
  static const std::vector<std::string> names = {
      "",  // position 0: the start-up scene, no level
      G::LEVEL_1,
      G::LEVEL_2,
      G::LEVEL_3,
      G::LEVEL_4,
      G::LEVEL_5,
      G::LEVEL_6,
      G::LEVEL_7,
      G::LEVEL_8,
      G::LEVEL_9,
      G::LEVEL_10,
      G::LEVEL_11,
      G::LEVEL_12,
      G::LEVEL_13,
      G::LEVEL_14,
      G::LEVEL_15,
      G::LEVEL_16,
      G::LEVEL_17,
      G::LEVEL_18,
      G::LEVEL_19,
      G::LEVEL_20,
      G::LEVEL_21,
      G::LEVEL_22,
      G::LEVEL_23,
      G::LEVEL_24,
      G::LEVEL_25,
      G::LEVEL_26,
      G::LEVEL_27,
      G::LEVEL_28,
      G::LEVEL_29,
      G::LEVEL_30,
      G::LEVEL_31,
      G::LEVEL_32,
      G::LEVEL_33,
      G::LEVEL_34,
      G::LEVEL_35,
      G::BONUS_LEVEL_1,
      G::BONUS_LEVEL_2,
      G::BONUS_LEVEL_3,
      G::BONUS_LEVEL_4,
      G::BONUS_LEVEL_5,
      G::BONUS_LEVEL_6,
      G::BONUS_LEVEL_7,
      G::BONUS_LEVEL_8,
      G::BONUS_LEVEL_9,
      G::BONUS_LEVEL_10,
      G::BONUS_LEVEL_11,
      G::BONUS_LEVEL_12,
      G::BONUS_LEVEL_13,
      G::BONUS_LEVEL_14,
      G::BONUS_LEVEL_15,
      G::BONUS_LEVEL_16,
      G::BONUS_LEVEL_17,
      G::BONUS_LEVEL_18,
      G::BONUS_LEVEL_19,
      G::BONUS_LEVEL_20,
      G::BONUS_LEVEL_21,
      G::BONUS_LEVEL_22,
      G::BONUS_LEVEL_23,
      G::BONUS_LEVEL_24,
      G::BONUS_LEVEL_25,
      G::BONUS_LEVEL_26,
      G::BONUS_LEVEL_27,
  };
  return names;
}

const std::string& LevelCatalogue::levelName(int position) {
  static const std::string none;
  return isLevel(position) ? levelNames()[static_cast<std::size_t>(position)] : none;
}

int LevelCatalogue::levelPosition(std::string_view name) {
  const auto& names = levelNames();
  for (int p = FIRST_EASY_LEVEL; p <= LAST_LEVEL; ++p)
    if (names[static_cast<std::size_t>(p)] == name) return p;
  return -1;
}

}  // namespace game
