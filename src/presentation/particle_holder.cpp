// particle_holder.cpp -- building the pool and replaying its copies.
#include "presentation/particle_holder.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "vocabulary/malformed_scene.h"

namespace game {

// Builds the pool from the templates, then serves each request by taking the kind's next copy,
// stopping it, placing it and starting it. CreateParticles has to come before any playParticle,
// since takeStopped ends the game with a message when the pool is absent. The playParticle
// overloads differ in what they set besides the position.
void ParticleHolder::CreateParticles() {
  requireInScene(effects.size() >= kParticleKindCount, *this,
                 "needs " + std::to_string(kParticleKindCount) + " particle effect templates in \"effects\", has " +
                     std::to_string(effects.size()));
  // The size check above makes indices 0 to 7 valid; templates beyond the eighth are ignored.
  particlePool.emplace(engine(), effects[0], effects[1], effects[2], effects[3], effects[4], effects[5], effects[6],
                       effects[7], kCopiesPerKind);
  // An empty handle is caught here, at set-up, where the template can be named; at play time the
  // null checks would just drop the effect.
  for (int kind = 0; kind < kParticleKindCount; ++kind)
    for (const auto& copy : *particlePool->ring(kind))
      requireInScene(static_cast<bool>(copy), *this,
                     "the template \"" + effects[static_cast<std::size_t>(kind)].name +
                         "\" could not be copied or has no ParticleSystem on its root object");
}

gr::ParticleSystem* ParticleHolder::takeStopped(int particleType) {
  requireInScene(particlePool.has_value(), *this, "playParticle was called before CreateParticles");
  gr::ParticleSystem* p = particlePool->getAvailabeParticle(particleType);
  // With 5 copies of a kind, a sixth request made while all still run gets the first one again,
  // cut short here.
  if (p && p->isPlaying()) p->Stop();
  return p;
}

void ParticleHolder::playParticle(int particleType, gr::Vec3 particlePos, gr::Vec3 size) {
  gr::ParticleSystem* p = takeStopped(particleType);
  if (!p) return;
  p->setShapeScale(size);
  p->transform().setPosition(particlePos);
  p->Play();
}

void ParticleHolder::playParticle(int particleType, gr::Vec3 particlePos, gr::Quat rot) {
  gr::ParticleSystem* p = takeStopped(particleType);
  if (!p) return;
  p->transform().setRotation(rot);
  p->transform().setPosition(particlePos);
  p->Play();
}

void ParticleHolder::playParticle(int particleType, gr::Vec3 particlePos, gr::GameObject* isParent) {
  gr::ParticleSystem* p = takeStopped(particleType);
  if (!p) return;
  p->transform().setPosition(particlePos);
  // Parented after the move, so the world position kept is particlePos and not the place of the
  // copy's last use.
  if (isParent) p->transform().setParent(&isParent->transform(), true);
  p->Play();
}

}  // namespace game
