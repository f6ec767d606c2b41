// malformed_scene.cpp -- the message, then a stop.
#include "vocabulary/malformed_scene.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace game {

void malformedScene(const gr::Component& who, const std::string& what) {
  const std::string scene = who.engine().scenes().activeSceneName();
  std::fprintf(stderr, "gemroll: malformed scene \"%s\": %s on \"%s\": %s\n", scene.c_str(), who.typeName().c_str(),
               who.gameObject().name().c_str(), what.c_str());
  std::abort();
}

}  // namespace game
