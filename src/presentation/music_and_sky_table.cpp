// music_and_sky_table.cpp -- the table, by scene.
#include "presentation/music_and_sky_table.h"

#include <unordered_map>
#include <vector>

#include "vocabulary/global_constants.h"

namespace game {
namespace {

using C = GlobalConstants;

const std::vector<SceneMusicAndSky>& table() {
  const std::string& beta = C::MUSIC_1;      // "Beta Testing"
  const std::string& dawn = C::MUSIC_2;      // "Dawn"
  const std::string& fast = C::MUSIC_3;      // "Fast"
  const std::string& gauntlet = C::MUSIC_4;  // "Gauntlet"
  const std::string& island = C::MUSIC_5;    // "Island"
  const std::string& noTime = C::MUSIC_6;    // "No Time"
  const std::string& pastures = C::MUSIC_7;  // "Pleasant Pastures"
  const std::string& sweet = C::MUSIC_8;     // "Sweet"
  const std::string& thinking = C::MUSIC_9;  // "Thinking"
  const std::string& virgo = C::MUSIC_10;    // "Virgo"
  static const std::vector<SceneMusicAndSky> rows = {
      {C::LEVEL_1, pastures, 1},
      {C::LEVEL_2, island, 7},
      {C::LEVEL_3, beta, 5},
      {C::LEVEL_4, island, 1},
      {C::LEVEL_5, gauntlet, 3},
      {C::LEVEL_6, virgo, 7},
      {C::LEVEL_7, beta, 1},
      {C::LEVEL_8, beta, 0},
      {C::LEVEL_9, gauntlet, 7},
      {C::LEVEL_10, noTime, 7},
      {C::LEVEL_11, dawn, 6},
      {C::LEVEL_12, fast, 4},
      {C::LEVEL_13, virgo, 5},
      {C::LEVEL_14, island, 1},
      {C::LEVEL_15, fast, 1},
      {C::LEVEL_16, thinking, 5},
      {C::LEVEL_17, beta, 4},
      {C::LEVEL_18, gauntlet, 3},
      {C::LEVEL_19, noTime, 2},
      {C::LEVEL_20, virgo, 6},
      {C::LEVEL_21, island, 1},
      {C::LEVEL_22, gauntlet, 7},
      {C::LEVEL_23, noTime, 0},
      {C::LEVEL_24, thinking, 0},
      {C::LEVEL_25, fast, 6},
      {C::LEVEL_26, pastures, 1},
      {C::LEVEL_27, gauntlet, 3},
      {C::LEVEL_28, thinking, 2},
      {C::LEVEL_29, pastures, 1},
      {C::LEVEL_30, virgo, 6},
      {C::LEVEL_31, dawn, 4},
      {C::LEVEL_32, dawn, 7},
      {C::LEVEL_33, island, 1},
      {C::LEVEL_34, fast, 5},
      {C::LEVEL_35, virgo, 0},
      {C::BONUS_LEVEL_1, island, 2},
      {C::BONUS_LEVEL_2, noTime, 1},
      {C::BONUS_LEVEL_3, island, 7},
      {C::BONUS_LEVEL_4, beta, 3},
      {C::BONUS_LEVEL_5, fast, 4},
      {C::BONUS_LEVEL_6, thinking, 7},
      {C::BONUS_LEVEL_7, virgo, 2},
      {C::BONUS_LEVEL_8, fast, 4},
      {C::BONUS_LEVEL_9, sweet, 0},
      {C::BONUS_LEVEL_10, beta, 5},
      {C::BONUS_LEVEL_11, gauntlet, 6},
      {C::BONUS_LEVEL_12, dawn, 0},
      {C::BONUS_LEVEL_13, virgo, 6},
      {C::BONUS_LEVEL_14, island, 7},
      {C::BONUS_LEVEL_15, fast, 4},
      {C::BONUS_LEVEL_16, noTime, 0},
      {C::BONUS_LEVEL_17, virgo, 5},
      {C::BONUS_LEVEL_18, island, 1},
      {C::BONUS_LEVEL_19, pastures, 1},
      {C::BONUS_LEVEL_20, fast, 6},
      {C::BONUS_LEVEL_21, dawn, 5},
      {C::BONUS_LEVEL_22, gauntlet, 4},
      {C::BONUS_LEVEL_23, beta, 6},
      {C::BONUS_LEVEL_24, noTime, 1},
      {C::BONUS_LEVEL_25, virgo, 4},
      {C::BONUS_LEVEL_26, fast, 2},
      {C::BONUS_LEVEL_27, pastures, 1},
      {C::FINALE, virgo, 7},
      {C::SPLASH_SCREEN, virgo, 2},
  };
  return rows;
}

}  // namespace

const SceneMusicAndSky* musicAndSkyForScene(const std::string& sceneName) {
  static const std::unordered_map<std::string, const SceneMusicAndSky*> byName = [] {
    std::unordered_map<std::string, const SceneMusicAndSky*> m;
    for (const auto& row : table()) m.emplace(row.scene, &row);
    return m;
  }();
  auto it = byName.find(sceneName);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace game
