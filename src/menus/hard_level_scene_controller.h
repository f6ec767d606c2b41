// hard_level_scene_controller.h -- the hard (bonus) level menu: the level menu of the 27
// hard levels (level_menu_controller.h), behind the "Open Bonus Levels" notice until
// enough easy progress.
//
// Invariants: button k stands for scene position 36 + k; all buttons stay unclickable
// while completed easy levels + easy gold gems is 34 or less (the notice then lies over
// the menu); otherwise button k is clickable exactly when k <= completed hard levels +
// hard gold gems. States are worked out once, when the menu first runs.
#pragma once

#include "menus/level_menu_controller.h"

namespace game {

class HardLevelSceneController : public LevelMenuController {
 public:
  bool levelsAvailable = true;

  static constexpr int kFirstPosition = 36;
  // Easy levels completed plus easy gold gems up to this keep the hard levels closed.
  static constexpr int kClosedUpTo = 34;

  HardLevelSceneController();

 protected:
  bool LevelsOpen(const gr::PrefsStore& prefs) override;
};

}  // namespace game
