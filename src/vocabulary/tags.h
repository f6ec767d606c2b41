// tags.h -- every tag the game knows: the string labels of scene objects that the
// logic tests, each spelled once, with what it marks.
//
// Invariant: a tag the game's code compares with or looks up is one of these names and
// stands in `Tags::table()`; the level check refuses any other tag in a scene.
#pragma once

#include <string>
#include <vector>

namespace game {

struct Tags {
  Tags() = delete;

  static inline const std::string PLAYER = "Player";
  static inline const std::string CAMERA_TARGET = "CameraTarget";
  static inline const std::string MAIN_CAMERA = "MainCamera";
  static inline const std::string GEM = "Gem";
  static inline const std::string GOLD_GEM = "GoldGem";
  static inline const std::string GOAL = "Goal";
  static inline const std::string NEUTRAL = "Neutral";
  static inline const std::string ENEMY = "Enemy";
  static inline const std::string EXPLODE = "Explode";
  static inline const std::string GLASS = "Glass";
  static inline const std::string DESTROYER = "Destroyer";
  static inline const std::string DESTROYEMY = "Destroyemy";
  static inline const std::string PLANE = "Plane";
  static inline const std::string HOLE = "Hole";
  static inline const std::string TELEPORT = "Teleport";
  static inline const std::string CONTROLS = "Controls";
  static inline const std::string SKIN = "Skin";
  static inline const std::string UNTAGGED = "Untagged";
  static inline const std::string IGNORE = "Ignore";

  struct Entry {
    const std::string& tag;
    const char* marks;
  };
  // Every tag above, once, in the order above.
  static const std::vector<Entry>& table();
  static bool isKnown(const std::string& tag);
};

}  // namespace game
