// objects_components.h -- makes the level objects' components (holes, blocks,
// teleports, chasers, collision sounds, tutorial pop-ups) known to scene files and to
// calls by name.
//
// Invariant: idempotent; the app and every test that loads these components call
// registerObjectsComponents() before loading a scene.
#pragma once

namespace game {

void registerObjectsComponents();

// One per group of components, each in its own registration file.
void registerBumpSounds();
void registerHolesAndDestroyers();
void registerBreakableBlocks();
void registerTeleports();
void registerChasers();
void registerTutorialPopups();

}  // namespace game
