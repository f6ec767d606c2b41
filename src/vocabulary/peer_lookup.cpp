// peer_lookup.cpp -- lookups of peers by registered type name.
#include "vocabulary/peer_lookup.h"

#include "platform/core/engine.h"

namespace game {

gr::Handle<gr::Component> findComponentByTypeName(const gr::Engine& engine, const std::string& typeName) {
  gr::Component* found = nullptr;
  engine.forEachObject([&](gr::GameObject& object) {
    // The callback returns nothing and so cannot end the walk; this test makes the remaining
    // objects no-ops and keeps the first match from being overwritten.
    if (found) return;
    for (const auto& c : object.components())
      if (!c->destroyed() && c->typeName() == typeName) {
        found = c.get();
        return;
      }
  });
  return gr::Handle<gr::Component>(found);
}

}  // namespace game
