// singleton.cpp -- the keep-alive check, run when the component is created.
#include "menus/singleton.h"

#include "platform/core/engine.h"

namespace game {

gr::Handle<Singleton> Singleton::instance;

void Singleton::awake() {
  if (instance) {
    engine().destroy(gameObject());
    return;
  }
  instance = gr::Handle<Singleton>(this);
  engine().keepAlive(gameObject());
}

}  // namespace game
