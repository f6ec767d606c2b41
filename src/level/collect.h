// collect.h -- a gem: when the ball touches it, it tells the ball, leaves its pick-up
// sound and a sparkle behind and disappears. Coloured gems are tagged "Gem", the
// level's optional gold gem "GoldGem".
//
// Invariant: a gem counts once, however many of the ball's colliders touch it in the
// same step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class AudioSource;
class GameObject;
}  // namespace gr

namespace game {

class ParticleHolder;

class Collect : public gr::Component {
 public:
  gr::Handle<gr::AudioSource> audioSource;  // on a child, so the sound outlives the gem
  gr::Handle<ParticleHolder> particleHolder;
  bool collected = false;
  gr::Handle<gr::GameObject> goldParticle;  // the gold gem's glow, copied where it was taken

 protected:
  void awake() override;
  void start() override;
  void onTriggerEnter(gr::Collider& other) override;
};

}  // namespace game
