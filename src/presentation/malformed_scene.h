// malformed_scene.h -- the game's one reaction to a scene that lacks what its
// components need (a peer, a clip, a template): stop with a message naming the
// component, its object and what is missing.
//
// Invariant: never used for conditions a well-formed scene can reach at run time; the
// game logic itself has no error paths.
#pragma once

#include <string>

namespace gr {
class Component;
}

namespace game {

[[noreturn]] void malformedScene(const gr::Component& who, const std::string& what);

// malformedScene unless `ok`.
inline void requireInScene(bool ok, const gr::Component& who, const std::string& what) {
  if (!ok) malformedScene(who, what);
}

}  // namespace game
