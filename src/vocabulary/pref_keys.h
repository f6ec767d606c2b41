// pref_keys.h -- the keys of the preferences store that are built from a level or a
// skin, the one fixed key GlobalConstants does not name, and the read defaults.
//
// Invariant: every composed key is built here and nowhere else. Numbers are written in
// plain decimal; time and score keys use the scene's position, medal and gold gem keys
// its name, exactly as it stands ("=)" gives "=)_MEDAL" and "=)GoldKey").
#pragma once

#include <optional>
#include <string>

#include "platform/prefs/prefs_value.h"

namespace game {

struct PrefKeys {
  PrefKeys() = delete;

  // "LEVEL_" + position + "_TIME_KEY": best whole-second time of the level (int).
  static std::string timeKey(int position);
  // position + "_SCORE": best score of the level (int).
  static std::string scoreKey(int position);
  // scene name + "_MEDAL": best medal of the level (string).
  static std::string medalKey(const std::string& sceneName);
  // scene name + "GoldKey": the level's gold gem is booked (int 1; only presence counts).
  static std::string goldGemKey(const std::string& sceneName);
  // "BUTTON_" + skin + "_UNLOCKED": ball skin `skin` is unlocked (int, the skin number).
  static std::string skinUnlockKey(int skin);

  // The type the game reads `key` as, for every key it knows (fixed and composed);
  // nullopt for a key the game never reads. `gemroll prefs set` refuses another type.
  static std::optional<gr::PrefType> knownType(const std::string& key);

  // Name of the tutorial pop-up the ball entered last (string).
  static inline const std::string TUT_TIP_TEXT = "TUT_TIP_TEXT";
  // Whether a level shows the ghost of its best replayed run (int; 0 hides it).
  static inline const std::string GHOST_BALL = "ghostBall";

  // What the volume reads give when the key is absent; every int read uses 0 and every
  // string read "".
  static constexpr float MUSIC_VOLUME_DEFAULT = 0.3f;
  static constexpr float SOUND_VOLUME_DEFAULT = 0.5f;

  // Values of the main menu badges ("BonusLevelStars", "SkinsStar", "LeaderboardStar").
  static constexpr int BADGE_SHOWN = 10;
  static constexpr int BADGE_HIDDEN = 0;
};

}  // namespace game
