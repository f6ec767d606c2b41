// singleton.h -- keeps the one scene object that must outlive scene loads (the level
// transition, the settings, the ads) alive, and removes every later copy of it.
//
// Invariant: `instance` names at most one component for the whole run; once set it is
// never cleared, so a scene that carries the kept-alive object again (the home scene
// on the way back from a level) loses its fresh copy at creation. The kept object
// leaves its scene at its first run, before any later scene load can complete.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class Singleton : public gr::Component {
 public:
  // Shared by every Singleton: the component whose object is kept alive. It reads as
  // empty again only when that object is gone (a test's engine shut down).
  static gr::Handle<Singleton> instance;

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game
