// level_catalogue.cpp -- the level name table, made from the level rows so the names
// are written once.
#include "vocabulary/level_catalogue.h"

#include "vocabulary/level_rows.h"

namespace game {

const std::vector<std::string>& LevelCatalogue::levelNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{""};  // position 0: the start-up scene, no level
    for (const LevelRow& row : levelRows()) n.push_back(row.name);
    return n;
  }();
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
