// hard_level_scene_controller.h -- the hard (bonus) level menu: like the easy menu for
// the 27 hard levels, behind the "Open Bonus Levels" notice until enough easy progress.
//
// Invariants: button k stands for scene position 36 + k; all buttons stay unclickable
// while completed easy levels + easy gold gems is 34 or less (the notice then lies over
// the menu); otherwise button k is clickable exactly when k <= completed hard levels +
// hard gold gems. States are worked out once, when the menu first runs.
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

class HardLevelSceneController : public gr::Component {
 public:
  int levelsCompleted = 0;
  int collectedGoldGems = 0;
  std::vector<gr::Handle<gr::Button>> levelButtons;  // button k: position 36 + k
  std::string levelName;                             // never set; not used
  gr::Handle<LevelChanger> levelChanger;
  gr::SpriteRef bronzeStar;
  gr::SpriteRef silverStar;
  gr::SpriteRef goldStar;
  gr::Handle<Timer> timer;
  bool levelsAvailable = true;

  static constexpr int kFirstPosition = 36;
  // Easy levels completed plus easy gold gems up to this keep the hard levels closed.
  static constexpr int kClosedUpTo = 34;

  void StartLevelOnClick();
  void BackOnClick();
  void SetLevelTime(gr::Button& button, int levelNumber);

 protected:
  void start() override;
};

}  // namespace game
