// music_and_sky_table.h -- which music track and which sky every level, the finale
// and the menu backdrop have.
//
// Invariant: scene names match exactly (case and punctuation included); scenes that
// are not listed (start-up, menus, notices) have no music or sky of their own. Sky
// numbers index MusicAndSkybox.skyboxes and lie in 0..7.
#pragma once

#include <string>

namespace game {

struct SceneMusicAndSky {
  std::string scene;
  std::string music;  // a music clip name
  int sky = 0;
};

// The entry of `sceneName`, or null when the scene has no music or sky.
const SceneMusicAndSky* musicAndSkyForScene(const std::string& sceneName);

}  // namespace game
