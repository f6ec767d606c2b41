// level_peers.h -- how the level's components find the peers they work with: the
// single component of a type in the open scenes.
//
// Invariant: a level scene that lacks a peer its components rely on is malformed;
// these helpers stop the game with a message naming the scene, the component that
// asked and what it missed (malformed_scene.h), instead of running on with a null
// reference.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "vocabulary/malformed_scene.h"

namespace game {

// Stops the game naming the component, its object and the peer it misses.
[[noreturn]] inline void missingPeer(const gr::Component& who, const std::string& what) {
  malformedScene(who, "needs " + what);
}

// The first running component of type T in the open scenes.
template <class T>
gr::Handle<T> findPeer(const gr::Component& who, const char* typeName) {
  T* found = who.engine().findObjectOfType<T>();
  if (!found) missingPeer(who, std::string("a ") + typeName + " in the open scenes");
  return gr::Handle<T>(found);
}

// The target of a peer handle that must still be there.
template <class T>
T& need(const gr::Handle<T>& peer, const gr::Component& who, const char* what) {
  T* target = peer.get();
  if (!target) missingPeer(who, what);
  return *target;
}

}  // namespace game
