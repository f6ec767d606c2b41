// peer_lookup.cpp -- lookups of peers by registered type name.
#include "vocabulary/peer_lookup.h"

#include "platform/core/engine.h"

namespace gr {

Handle<Component> findComponentByTypeName(const Engine& engine, const std::string& typeName) {
  Component* found = nullptr;
  engine.forEachObject([&](GameObject& object) {
    if (found) return;
    for (const auto& c : object.components())
      if (!c->destroyed() && c->typeName() == typeName) {
        found = c.get();
        return;
      }
  });
  return Handle<Component>(found);
}

}  // namespace gr
