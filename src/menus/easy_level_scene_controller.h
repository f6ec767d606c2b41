// easy_level_scene_controller.h -- the easy level menu: the level menu of positions 1
// to 35, always open (level_menu_controller.h).
//
// Invariant: button k stands for scene position k + 1 and is clickable exactly when
// k <= completed easy levels + easy gold gems taken.
#pragma once

#include "menus/level_menu_controller.h"

namespace game {

class EasyLevelSceneController : public LevelMenuController {
 public:
  static constexpr int kFirstPosition = 1;

  EasyLevelSceneController();

 protected:
  bool LevelsOpen(const gr::PrefsStore& prefs) override;
};

}  // namespace game
