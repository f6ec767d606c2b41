// bounce_me.cpp -- the hop.
#include "objects/bounce_me.h"

#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "presentation/game_random.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/tags.h"

namespace game {

// Takes the object's own Rigidbody at start, then answers each tagged contact with one explosion
// force of random strength on that body.
void BounceMe::start() {
  rb = gr::Handle<gr::Rigidbody>(getComponent<gr::Rigidbody>());
  requireInScene(static_cast<bool>(rb), *this, "needs a Rigidbody on its object");
}

void BounceMe::onCollisionEnter(const gr::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->compareTag(Tags::UNTAGGED)) return;
  Bounce(gameObject());
}

void BounceMe::Bounce(gr::GameObject& other) {
  // The upper bound is exclusive, hence the + 1: randomRange(200, 500) draws from 200 to 499.
  const int strength = randomRange(kLeastStrength, kMostStrength + 1);
  if (gr::Rigidbody* body = rb.get())
    body->addExplosionForce(static_cast<float>(strength), other.transform().position(), 0.0f, pushUp);
}

}  // namespace game
