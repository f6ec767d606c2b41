// level_button.h -- the shape of a level button in the level menus, and the marks it
// carries: the best-time label, the medal star, the gold gem mark and the replay mark
// (a "▶" after the time when the level has a best replay).
//
// A level button's object is named after its level's scene; its child named
// "<name> Time" holds the time label, child 0 of its child 1 the medal image, and its
// child "Background" the raw image (its own, else the nearest ancestor's) that marks a
// taken gold gem. A button that lacks any of these is a malformed scene.
#pragma once

#include <string>

#include "platform/ui/sprite_ref.h"

namespace gr {
class Button;
class Image;
class PrefsStore;
class RawImage;
class Text;
}  // namespace gr

namespace game {

class Timer;
class ReplayShelf;

struct MedalStars {
  const gr::SpriteRef& bronze;
  const gr::SpriteRef& silver;
  const gr::SpriteRef& gold;
};

struct LevelButton {
  LevelButton() = delete;

  static gr::Text& timeLabel(const gr::Button& button);
  static gr::Image& medalImage(const gr::Button& button);
  static gr::RawImage& goldGemMark(const gr::Button& button);

  // The star for a best time: gold up to the gold limit, silver up to the silver
  // limit (both included), bronze beyond.
  static const gr::SpriteRef& medalStar(int bestTime, int goldLimit, int silverLimit, const MedalStars& stars);

  // The label shows the time stored for `position` (the zero time when none is).
  static void setLevelTime(const gr::Button& button, int position, const gr::PrefsStore& prefs);
  // A stored best time puts its star on the medal image; no time keeps the scene's.
  static void setMedal(const gr::Button& button, int position, const Timer& timer, const MedalStars& stars);
  // The gold gem mark shows only when the level's gold gem key exists.
  static void setGoldGemMark(const gr::Button& button, const gr::PrefsStore& prefs);
  // After the time: "▶" when the shelf (if any) keeps a best replay of the level.
  static void setReplayMark(const gr::Button& button, const ReplayShelf* shelf);
};

}  // namespace game
