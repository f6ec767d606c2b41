// music_and_sky_table.cpp -- the table, by scene: the levels' own rows, then the finale
// and the menu backdrop.
#include "presentation/music_and_sky_table.h"

#include <unordered_map>
#include <vector>

#include "vocabulary/global_constants.h"
#include "vocabulary/level_rows.h"

namespace game {
namespace {

using C = GlobalConstants;

const std::vector<SceneMusicAndSky>& table() {
  static const std::vector<SceneMusicAndSky> rows = [] {
    std::vector<SceneMusicAndSky> r;
    for (const LevelRow& level : levelRows()) r.push_back({level.name, level.music, level.sky});
    r.push_back({C::FINALE, C::MUSIC_10, 7});         // "Virgo"
    r.push_back({C::SPLASH_SCREEN, C::MUSIC_10, 2});  // the menu backdrop
    return r;
  }();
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
