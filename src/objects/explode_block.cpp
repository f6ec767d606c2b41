// explode_block.cpp -- breaking by impact, shattering and the chained blast.
#include "objects/explode_block.h"

#include <glm/geometric.hpp>

#include "level/ball.h"
#include "level/level_peers.h"
#include "objects/bump_sounds.h"
#include "platform/anim/camera_shake.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "presentation/audio_source_extensions.h"
#include "presentation/particle_holder.h"
#include "presentation/particle_pool.h"
#include "vocabulary/tags.h"

namespace game {

// Breaks blocks that are hit hard enough and spreads TNT blasts to their neighbours.
// onCollisionEnter judges the impact and calls RunExplosion, which plays sound and particles, runs
// ExplodeEffect for TNT and then destroys the block. ExplodeEffect calls RunExplosion on the
// blocks it reaches, so a chain is plain recursion.
bool ExplodeBlock::IsSparedByBlasts(const std::string& tag) {
  return tag == Tags::UNTAGGED || tag == Tags::HOLE || tag == Tags::TELEPORT || tag == Tags::GOAL;
}

void ExplodeBlock::start() {
  particleHolder = findPeer<ParticleHolder>(*this, "ParticleHolder");
  ball = findPeer<Ball>(*this, "Ball");
  bumpSounds = gr::Handle<BumpSounds>(getComponent<BumpSounds>());
  cameraShake = gr::Handle<gr::CameraShake>(getComponent<gr::CameraShake>());
  // A block started at 12.0 seconds can be broken by collisions from 12.4 on.
  settledAt_ = time().time + kSettleSeconds;
}

void ExplodeBlock::onCollisionEnter(const gr::Collision& collision) {
  // Settling; or broken already this frame (a box landing on a box is told of the contact
  // after the other's blast has set it off), and a block breaks only once.
  if (time().time < settledAt_ || gameObject().destroyed()) return;
  // With health 4, an impact at exactly 4.0 is withstood and one at 4.1 breaks the block.
  if (glm::length(collision.relativeVelocity) <= static_cast<float>(health)) return;
  RunExplosion();
  // The prize is paid here and not in RunExplosion, which blasts also call.
  need(ball, *this, "the Ball").ExplodeBlockPrizeCollect();
}

void ExplodeBlock::RunExplosion() {
  const std::string& tag = gameObject().tag();
  if (tag == Tags::GLASS || tag == Tags::EXPLODE) {
    // The last sound is handed over before the block, and its child source with it, is destroyed.
    if (BumpSounds* sounds = bumpSounds.get())
      if (gr::AudioSource* last = sounds->childAudioSource.get()) AudioSourceExtensions::PlayAfterDestroy(*last);
    ParticleHolder& particles = need(particleHolder, *this, "a ParticleHolder");
    const int kind = tag == Tags::GLASS ? kGlassParticle : kTNTParticle;
    particles.playParticle(kind, transform().position(), transform().localScale());
    if (tag == Tags::EXPLODE) ExplodeEffect();
  }
  engine().destroy(gameObject());
}

void ExplodeBlock::ExplodeEffect() {
  // Must come before the loop: with two boxes in range of each other, the first would set off the
  // second, the second the first again, without end. It also makes the box pass over itself if its
  // own collider is in the sphere.
  exploded = true;
  if (gr::CameraShake* shake = cameraShake.get()) shake->Shake();
  const gr::Vec3 centre = transform().position();
  for (gr::Collider* collider : gr::Physics::of(engine()).overlapSphere(centre, radius)) {
    gr::GameObject& object = collider->gameObject();
    if (IsSparedByBlasts(object.tag())) continue;
    auto* body = object.getComponent<gr::Rigidbody>();
    // A block without a Rigidbody is neither thrown nor broken by a blast.
    if (!body) continue;
    body->addExplosionForce(power, centre, radius, pushUp);
    if (auto* neighbour = object.getComponent<ExplodeBlock>(); neighbour && !neighbour->exploded)
      neighbour->RunExplosion();
  }
}

}  // namespace game
