// bump_sounds.h -- the collision sounds of the ball and of the level's blocks, and the
// second audio source (on child 0) that plays a block's or the ball's last sound after
// it is gone.
//
// Invariant: which sounds play depends only on the object's tag as it was when the
// component was created (`blockName`) and on the tag of the object it hits; bump clip
// 0 is never played, so a list of n clips sounds on (n - 1) of n bumps.
#pragma once

#include <string>
#include <vector>

#include "level/last_sound.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class BumpSounds : public LastSound {
 public:
  bool isGiant = false;                     // a giant chaser: keeps rolling, never teleported
  gr::Handle<gr::AudioSource> audioSource;  // on this object, taken when created
  // childAudioSource: see LastSound (taken at first run).
  std::vector<gr::AudioClip> bumpClips;
  gr::AudioClip specialClip;  // a destroyer or block of death hitting a block it eats
  std::string blockName;      // the object's tag when the component was created

  // A random bump on `audioSource`; a draw of 0 is silent.
  void PlayBumpClip();
  // `childAudioSource` from the start of its own clip.
  void PlayMoveSound();

 protected:
  void awake() override;
  void start() override;
  void onCollisionEnter(const gr::Collision& collision) override;
};

}  // namespace game
