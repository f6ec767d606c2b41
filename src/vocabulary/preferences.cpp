// preferences.cpp -- the engine's preferences store, for components.
#include "vocabulary/preferences.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace gr {

PrefsStore& preferencesOf(const Component& who) {
  if (PrefsStore* store = who.engine().service<PrefsStore>()) return *store;
  throw std::logic_error(who.typeName() + " on \"" + who.gameObject().name() +
                         "\": no preferences store is registered with the engine (Engine::setService<PrefsStore>)");
}

}  // namespace gr
