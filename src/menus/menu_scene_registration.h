// menu_scene_registration.h -- makes the start-up, home, menu, level select, pause,
// ball skin, options, tips and credits components known to scene files and to calls
// by name (button and slider handlers, scheduled calls, animation events).
//
// Invariant: idempotent; call it (with the rest of the menus folder's registrations)
// before loading any menu scene.
#pragma once

namespace game {

void registerMenuSceneComponents();

}  // namespace game
