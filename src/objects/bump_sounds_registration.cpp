// bump_sounds_registration.cpp -- BumpSounds for scene files and calls by name.
#include "objects/bump_sounds.h"
#include "objects/objects_components.h"
#include "platform/core/reflection.h"

namespace game {

void registerBumpSounds() {
  gr::registerComponent<BumpSounds>("BumpSounds")
      .field("isGiant", &BumpSounds::isGiant)
      .field("bumpClips", &BumpSounds::bumpClips)
      .field("specialClip", &BumpSounds::specialClip)
      .method("PlayBumpClip", &BumpSounds::PlayBumpClip)
      .method("PlayMoveSound", &BumpSounds::PlayMoveSound);
}

}  // namespace game
