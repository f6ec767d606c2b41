// preferences.cpp -- the engine's preferences store, for components.
#include "vocabulary/preferences.h"

#include "platform/core/engine.h"
#include "vocabulary/malformed_scene.h"

namespace gr {

PrefsStore& preferencesOf(const Component& who) {
  if (PrefsStore* store = who.engine().service<PrefsStore>()) return *store;
  game::malformedScene(who, "no preferences store is registered with the engine (Engine::setService<PrefsStore>)");
}

}  // namespace gr
