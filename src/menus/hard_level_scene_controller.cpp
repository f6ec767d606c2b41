// hard_level_scene_controller.cpp -- the hard levels' progress keys and their opening.
#include "menus/hard_level_scene_controller.h"

#include "level/level_scenes.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/global_constants.h"

namespace game {

// Hands the shared level menu the hard levels' first position, progress keys and scene name, and
// holds it closed while easy progress is too low.
HardLevelSceneController::HardLevelSceneController()
    : LevelMenuController({kFirstPosition, GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED,
                           GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS, GlobalConstants::HARD_LEVEL_MENU}) {}

bool HardLevelSceneController::LevelsOpen(const gr::PrefsStore& prefs) {
  const int easyProgress = prefs.getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0) +
                           prefs.getInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, 0);
  // The limit itself is still closed: 30 levels and 4 gems make 34 and bring up the notice, 30 and
  // 5 open the menu. Each closed answer loads the notice.
  if (easyProgress <= kClosedUpTo) {
    levelsAvailable = false;
    loadOverlayScene(*this, GlobalConstants::BONUS_LEVEL_NOTICE);
  }
  return levelsAvailable;
}

}  // namespace game
