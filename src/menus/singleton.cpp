// singleton.cpp -- the keep-alive check, run when the component is created.
#include "menus/singleton.h"

#include "platform/core/engine.h"

namespace game {

gr::Handle<Singleton> Singleton::instance;

// A later copy is switched off before it goes, so none of its components (a second
// transition, settings or ads) starts or is found by the others meanwhile.
void Singleton::awake() {
  if (instance) {
    gameObject().setActive(false);
    engine().destroy(gameObject());
    return;
  }
  instance = gr::Handle<Singleton>(this);
}

// Moving the object out of its scene while that scene is still bringing its objects
// to life would make the scene skip the object after it, so the move waits for the
// first run (before any scene load can complete).
void Singleton::start() {
  if (instance.get() == this) engine().keepAlive(gameObject());
}

}  // namespace game
