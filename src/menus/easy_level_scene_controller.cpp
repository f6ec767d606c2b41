// easy_level_scene_controller.cpp -- the easy levels' progress keys.
#include "menus/easy_level_scene_controller.h"

#include "vocabulary/global_constants.h"

namespace game {

// Hands the shared level menu the easy levels' first position, progress keys and scene name, and
// answers its opening check with true whatever the store holds.
EasyLevelSceneController::EasyLevelSceneController()
    : LevelMenuController({kFirstPosition, GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED,
                           GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, GlobalConstants::EASY_LEVEL_MENU}) {}

bool EasyLevelSceneController::LevelsOpen(const gr::PrefsStore&) {
  return true;
}

}  // namespace game
