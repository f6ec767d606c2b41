// menus_components.cpp -- every component of the menus folder.
#include "menus/menus_components.h"

namespace game {

void registerMenusComponents() {
  registerSettingsAwardsAndSingleton();
  registerControlsComponents();
}

}  // namespace game
