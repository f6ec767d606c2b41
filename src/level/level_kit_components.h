// level_kit_components.h -- the pieces levels are written with: slabs and ramps sized
// in world units, objects set on the floor, the HUD title from the catalogue and the
// bottom plane fitted under the level.
#pragma once

namespace game {

void registerLevelKitComponents();

}  // namespace game
