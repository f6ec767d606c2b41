// collect.cpp -- a gem taken by the ball.
#include "level/collect.h"

#include "level/ball.h"
#include "level/level_peers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "presentation/audio_source_extensions.h"
#include "presentation/particle_holder.h"
#include "vocabulary/tags.h"

namespace game {

void Collect::awake() {
  audioSource = gr::Handle<gr::AudioSource>(getComponentInChildren<gr::AudioSource>());
}

void Collect::start() {
  particleHolder = findPeer<ParticleHolder>(*this, "ParticleHolder");
  // Switched on before the gem can be taken, so the copy made in onTriggerEnter comes from an
  // active object. An empty handle is accepted here, but a gold gem needs it once it is taken.
  if (gr::GameObject* glow = goldParticle.get()) glow->setActive(true);
}

void Collect::onTriggerEnter(gr::Collider& other) {
  gr::GameObject& taker = other.gameObject();
  if (!taker.compareTag(Tags::PLAYER) || collected) return;
  // Set before any other work, so a second contact that arrives while the gem still exists returns
  // above.
  collected = true;
  Ball* ball = taker.getComponent<Ball>();
  if (!ball) missingPeer(*this, "a Ball on the object tagged \"Player\"");
  const gr::Vec3 here = transform().position();
  // Every tag other than the gold one counts as a coloured gem.
  if (!gameObject().compareTag(Tags::GOLD_GEM)) {
    ball->CollectGem();
  } else {
    ball->CollectGoldGem();
    gr::GameObject& glow = need(goldParticle, *this, "its goldParticle (the gold gem's glow)");
    engine().instantiate(glow, here, gr::identityQuat());
  }
  // This has to come before the destroy below, since the source sits on a child of the gem.
  if (gr::AudioSource* s = audioSource.get()) AudioSourceExtensions::PlayAfterDestroy(*s);
  need(particleHolder, *this, "a ParticleHolder")
      .playParticle(kGemParticle, here, static_cast<gr::GameObject*>(nullptr));
  engine().destroy(gameObject());
}

}  // namespace game
