// teleport.cpp -- moving what enters to the exit, and the late plane check.
#include "objects/teleport.h"

#include "level/ball.h"
#include "level/level_peers.h"
#include "objects/bump_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "presentation/particle_holder.h"
#include "presentation/particle_pool.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/tags.h"

namespace game {

// Sends an entering object to the exit by overwriting its position. The exit and its sound are
// resolved in awake and the ball and particle holder in start, so the trigger callback finds them
// ready. That callback filters out what must stay, moves the rest, and starts the delayed plane
// check for the player.
bool Teleport::IsStayingTag(const std::string& tag) {
  return tag == Tags::HOLE || tag == Tags::CAMERA_TARGET || tag == Tags::UNTAGGED;
}

void Teleport::awake() {
  // The sound is looked up on the exit's object, so the exit has to be proven present first.
  gr::GameObject* exit = teleTo.get();
  requireInScene(exit != nullptr, *this, "needs its exit (teleTo)");
  audioSource = gr::Handle<gr::AudioSource>(exit->getComponent<gr::AudioSource>());
  requireInScene(static_cast<bool>(audioSource), *this, "needs an AudioSource with the teleport sound on its exit");
}

void Teleport::start() {
  ball = findPeer<Ball>(*this, "Ball");
  particleHolder = findPeer<ParticleHolder>(*this, "ParticleHolder");
}

void Teleport::onTriggerEnter(gr::Collider& other) {
  gr::GameObject& object = other.gameObject();
  auto* sounds = object.getComponent<BumpSounds>();
  if (!sounds) return;
  const std::uint64_t step = gr::Physics::of(engine()).stepCount();
  // If the ball's two colliders both enter in step 120, the first call records the ball and 120,
  // and the second matches both and returns. A new entry in step 121 is handled again.
  if (lastEntered_ == &object && step == lastStep_) return;
  lastEntered_ = object.handle();
  lastStep_ = step;
  if (!IsStayingTag(object.tag()) && !sounds->isGiant) {
    gr::GameObject& exit = need(teleTo, *this, "its exit (teleTo)");
    object.transform().setPosition(exit.transform().position());
    if (gr::AudioSource* s = audioSource.get()) s->playOnce(s->clip);
    // The position is read after the move, so the burst appears at the exit and not at the
    // entrance.
    need(particleHolder, *this, "a ParticleHolder")
        .playParticle(kTeleParticle, object.transform().position(), static_cast<gr::GameObject*>(nullptr));
  }
  if (object.compareTag(Tags::PLAYER)) startRoutine(HeightAfterTele());
}

gr::Routine Teleport::HeightAfterTele() {
  co_await gr::waitSeconds(kPlaneCheckDelay);
  // The ball may have gone during the wait, so its handle is resolved only now.
  if (Ball* b = ball.get()) b->DetectPlanes();
}

}  // namespace game
