// malformed_scene.h -- the game's one reaction to a programmer error: a scene that
// lacks what its components need (a peer, a clip, a template, a service the game was
// set up without) or a broken invariant. It stops the game with a message naming the
// active scene, the component, its object and what is wrong, and exits 2 (bad input)
// at once; nothing is thrown, so no exception crosses the frame loop, and game code
// has no bare assert.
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
// The same stop for a static operation of the component type `typeName`, which has no
// object to name; the active scene is that of the current engine.
[[noreturn]] void malformedScene(const std::string& typeName, const std::string& what);

// What happens after the message: by default exit 2. A tool that loads many scenes in
// one process (the scene fuzzer) installs a stop that throws back to itself; it must
// not return.
using MalformedSceneStop = void (*)(const std::string& message);
void setMalformedSceneStop(MalformedSceneStop stop);

// malformedScene unless `ok`.
inline void requireInScene(bool ok, const gr::Component& who, const std::string& what) {
  if (!ok) malformedScene(who, what);
}

}  // namespace game
