// last_sound.h -- the second audio source of an object with collision sounds (on its
// child 0), which plays the object's last sound after the object itself is gone. The
// collision-sound component of the level objects implements it; the ball's death pop
// reaches it through this type, so the level folder does not depend on the objects
// folder built above it.
//
// Invariant: `childAudioSource` is taken at the component's first run and stays unset
// on an object without children.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class LastSound : public gr::Component {
 public:
  gr::Handle<gr::AudioSource> childAudioSource;  // on child 0; unset without children
};

}  // namespace game
