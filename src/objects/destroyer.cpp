// destroyer.cpp -- which blocks are eaten and where the burst plays.
#include "objects/destroyer.h"

#include "level/level_peers.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "presentation/particle_holder.h"
#include "presentation/particle_pool.h"
#include "vocabulary/tags.h"

namespace game::Blocks {

// Destroys blocks of the edible tags on contact, after playing a burst whose kind and place depend
// on this object's own tag. start finds the ParticleHolder that onCollisionEnter needs.
bool Destroyer::Eats(const std::string& tag) {
  return tag == Tags::ENEMY || tag == Tags::NEUTRAL || tag == Tags::EXPLODE;
}

void Destroyer::start() {
  particleHolder = findPeer<ParticleHolder>(*this, "ParticleHolder");
}

void Destroyer::onCollisionEnter(const gr::Collision& collision) {
  gr::GameObject* other = collision.gameObject;
  if (!other || !Eats(other->tag())) return;
  // Fetched only after the tag test, so contacts that eat nothing do not need a ParticleHolder in
  // the level.
  ParticleHolder& particles = need(particleHolder, *this, "a ParticleHolder");
  if (gameObject().compareTag(Tags::DESTROYER)) {
    particles.playParticle(kConsumeParticle, other->transform().position(), static_cast<gr::GameObject*>(nullptr));
  } else {
    // A collision may carry no contact points; the eaten block's position then stands in.
    const gr::Vec3 at = collision.contacts.empty() ? other->transform().position() : collision.contacts[0].point;
    particles.playParticle(kDestroyemyParticle, at, static_cast<gr::GameObject*>(nullptr));
  }
  engine().destroy(*other);
}

}  // namespace game::Blocks
