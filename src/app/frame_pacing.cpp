// frame_pacing.cpp -- no waiting while a scene is coming in.
#include "frame_pacing.h"

#include "platform/core/scene_manager.h"

namespace gr::app {

bool framePaced(const SceneManager& scenes, std::uint64_t frameCount) {
  if (scenes.loadPending()) return false;  // the request's frames, under the cover
  const SceneManager::LoadTiming& load = scenes.lastLoad();
  return !(load.any && load.swappedAfterFrame == frameCount);  // the swap: the scene's first frame comes next
}

}  // namespace gr::app
