// preferences.cpp -- the engine's preferences store, for components.
#include "vocabulary/preferences.h"

#include "platform/core/engine.h"
#include "vocabulary/malformed_scene.h"

namespace game {

gr::PrefsStore& preferencesOf(const gr::Component& who) {
  if (gr::PrefsStore* store = who.engine().service<gr::PrefsStore>()) return *store;
  malformedScene(who, "no preferences store is registered with the engine (Engine::setService<PrefsStore>)");
}

}  // namespace game
