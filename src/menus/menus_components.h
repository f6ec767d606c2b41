// menus_components.h -- makes the menus' and scene flow's components known to scene
// files and to calls by name (button and slider handlers, animation events).
//
// Invariant: idempotent; the app and every test that loads these components call
// registerMenusComponents() before loading a scene.
#pragma once

namespace game {

void registerMenusComponents();

// One per group of components, each in its own registration file.
void registerSettingsAwardsAndSingleton();
void registerControlsComponents();

}  // namespace game
