// level_scenes.cpp -- additive loads of the level's overlays.
#include "level/level_scenes.h"

#include <cstdio>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace game {

// Tries the additive load and turns a failure into false and one stderr line naming the component
// that asked, so the caller can carry on without the overlay.
bool loadOverlayScene(const gr::Component& who, const std::string& sceneName) {
  const gr::Result r = who.engine().scenes().loadSceneAdditive(sceneName);
  if (r) return true;
  std::fprintf(stderr, "gemroll: %s could not open \"%s\": %s\n", who.typeName().c_str(), sceneName.c_str(),
               r.message().c_str());
  return false;
}

}  // namespace game
