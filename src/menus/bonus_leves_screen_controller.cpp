// bonus_leves_screen_controller.cpp -- closing the bonus levels notice.
#include "menus/bonus_leves_screen_controller.h"

#include "platform/core/engine.h"
#include "vocabulary/global_constants.h"

namespace game {

void BonusLevesScreenController::BackOnClick() {
  engine().scenes().unloadScene(GlobalConstants::BONUS_LEVEL_NOTICE);
}

}  // namespace game
