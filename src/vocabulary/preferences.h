// preferences.h -- how the game's components reach the preferences store: the one
// store registered with the engine (Engine::setService<PrefsStore>).
//
// Invariant: game code never opens a store of its own; every read and write of saved
// progress and settings goes to the store the engine holds.
#pragma once

#include "platform/prefs/prefs_store.h"

namespace gr {
class Component;
}  // namespace gr

namespace game {

// The engine's store. A game without one is set up wrongly: stops the game naming the
// component that asked (malformed_scene.h).
gr::PrefsStore& preferencesOf(const gr::Component& who);

}  // namespace game
