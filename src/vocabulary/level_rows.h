// level_rows.h -- one row per level: its name, its place in the scene list, its gold and
// silver times, its music and its sky. The level catalogue, the timer's medal tables and
// the music-and-sky table are all made from these rows.
//
// Invariants (checked when the game is built): row p - 1 is the level at position p, for
// p in 1..62, easy levels first; a level's silver time is never below its gold time, and
// both are positive; skies lie in 0..7.
#pragma once

#include <array>
#include <string>

#include "vocabulary/level_catalogue.h"

namespace game {

struct LevelRow {
  const std::string& name;   // the scene name, a LEVEL_n or BONUS_LEVEL_n constant
  int position;              // in the scene list
  int gold;                  // whole seconds for a gold medal
  int silver;                // whole seconds for a silver medal
  const std::string& music;  // a MUSIC_n constant, the level's song
  int sky;                   // the sky, an index into MusicAndSkybox.skyboxes
};

using LevelRowTable = std::array<LevelRow, LevelCatalogue::LAST_LEVEL>;

// Every level, by position.
const LevelRowTable& levelRows();

}  // namespace game
