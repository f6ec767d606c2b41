// tipsand_info_menu.cpp -- closing the tips screen.
#include "menus/tipsand_info_menu.h"

#include "platform/core/engine.h"
#include "vocabulary/global_constants.h"

namespace game {

void TipsandInfoMenu::BackOnClick() {
  engine().scenes().unloadScene(GlobalConstants::TIPS_MENU);
}

}  // namespace game
