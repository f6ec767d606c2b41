// objects_components.cpp -- every component of the level objects' folder.
#include "objects/objects_components.h"

namespace game {

void registerObjectsComponents() {
  registerBumpSounds();
  registerHolesAndDestroyers();
  registerBreakableBlocks();
  registerTeleports();
  registerChasers();
  registerTutorialPopups();
}

}  // namespace game
