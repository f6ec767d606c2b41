// easy_level_scene_controller.h -- the easy level menu: one button per easy level,
// each showing its best time, medal star and gold gem mark, clickable once unlocked;
// a press starts that level through the fade-and-load transition.
//
// Invariants: button k stands for scene position k + 1 and is clickable exactly when
// k <= completed easy levels + easy gold gems taken; the button states are worked out
// once, when the menu first runs. The menu writes nothing to the store.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class Button;
}  // namespace gr

namespace game {

class Timer;
class LevelChanger;

class EasyLevelSceneController : public gr::Component {
 public:
  int levelsCompleted = 0;
  int collectedGoldGems = 0;
  std::vector<gr::Handle<gr::Button>> levelButtons;  // button k: position k + 1
  std::string levelName;                             // never set; not used
  gr::Handle<LevelChanger> levelChanger;
  gr::SpriteRef bronzeStar;
  gr::SpriteRef silverStar;
  gr::SpriteRef goldStar;
  gr::Handle<Timer> timer;

  static constexpr int kFirstPosition = 1;

  void StartLevelOnClick();
  void BackOnClick();
  void SetLevelTime(gr::Button& button, int levelNumber);

 protected:
  void start() override;
};

}  // namespace game
