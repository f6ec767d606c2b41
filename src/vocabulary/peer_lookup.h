// peer_lookup.h -- finding a peer component by its registered type name, for peers
// whose classes live in folders built on top of this one (the ball, the settings
// controller, the level changer).
//
// Invariant: only running components (not destroyed, on active objects) of the open
// scenes are found; the result is a weak handle, null once the peer is gone.
#pragma once

#include <string>

#include "platform/core/handle.h"

namespace gr {
class Component;
class Engine;
}  // namespace gr

namespace game {

// The first such component in the open scenes; a null handle when there is none.
gr::Handle<gr::Component> findComponentByTypeName(const gr::Engine& engine, const std::string& typeName);

}  // namespace game
