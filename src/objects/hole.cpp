// hole.cpp -- wandering, the swallow rule and the fall through the floor.
#include "objects/hole.h"

#include "level/level_peers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "presentation/game_random.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/tags.h"

namespace game::Blocks {
namespace {

// Moves a hole around its parent's position and lets objects that are small enough drop through
// the floor. awake sets the size and the wander centre; start finds the ball and schedules Move,
// which only picks destinations, while fixedUpdate does the travelling. A collider that passes the
// checks in onTriggerEnter starts FallThroughHole, which keeps a collider disabled until the
// object has sunk by its own height.
constexpr float kFirstPickDelay = 0.1f;

float randomBetween(float low, float high) {
  return low + (high - low) * randomValue();
}

}  // namespace

// Two of the three sides must be no larger than the hole, whichever way the object is turned: with
// size 1, (3, 0.5, 1) fits and (2, 2, 0.5) does not.
bool Hole::Fits(gr::Vec3 s, float size) {
  return (s.x <= size && s.y <= size) || (s.y <= size && s.z <= size) || (s.x <= size && s.z <= size);
}

bool Hole::IsIgnoredTag(const std::string& tag) {
  return tag == Tags::IGNORE || tag == Tags::UNTAGGED || tag == Tags::CAMERA_TARGET;
}

void Hole::awake() {
  SetSizeOfHole();
  const std::vector<gr::AudioSource*> sources = gameObject().getComponents<gr::AudioSource>();
  requireInScene(sources.size() >= 2, *this, "needs two audio sources: the constant hum, then the fall sound");
  audioSource = gr::Handle<gr::AudioSource>(sources[0]);
  // Only the clip is taken from the second source; onTriggerEnter plays it on the first.
  fallClip = sources[1]->clip;
}

void Hole::SetSizeOfHole() {
  gr::Transform* parent = transform().parent();
  requireInScene(parent && transform().childCount() >= 1, *this,
                 "needs a parent (the wander centre) and a child 0 (its visual)");
  // Read once, so the wander area does not follow a parent that moves later.
  parentPosition = parent->position();
  const gr::Vec3 flat{holeSize, 0.1f, holeSize};
  transform().child(0)->setLocalScale(flat);
  transform().setLocalScale(flat);
}

void Hole::start() {
  gr::GameObject* ball = engine().findWithTag(Tags::PLAYER);
  requireInScene(ball && ball->getComponent<gr::SphereCollider>(), *this,
                 "needs the object tagged \"Player\" with its sphere collider");
  player = ball->handle();
  playerSphere = gr::Handle<gr::SphereCollider>(ball->getComponent<gr::SphereCollider>());
  invokeRepeating("Move", kFirstPickDelay, changePositionEvery);
}

void Hole::fixedUpdate() {
  const gr::Vec3 here = transform().position();
  const gr::Vec3 toGo = destination - here;
  const float step = movementSpeed * time().fixedDeltaTime;
  const float distance = glm::length(toGo);
  // The last step lands exactly on the destination instead of overshooting: with 0.05 to go and a
  // step of 0.1, it snaps. The zero test keeps the division safe.
  transform().setPosition(distance <= step || distance == 0.0f ? destination : here + toGo / distance * step);
}

void Hole::Move() {
  // movementRadius is the full side of the square: 6 around x = 10 gives 7 to 13.
  const float half = movementRadius * 0.5f;
  const float x = randomBetween(parentPosition.x - half, parentPosition.x + half);
  const float z = randomBetween(parentPosition.z - half, parentPosition.z + half);
  destination = {x, parentPosition.y, z};
}

void Hole::onTriggerEnter(gr::Collider& other) {
  // Looked up again at each entry, so colliderToSwitch gets the sphere the ball has now.
  if (gr::GameObject* ball = player.get())
    playerSphere = gr::Handle<gr::SphereCollider>(ball->getComponent<gr::SphereCollider>());
  gr::GameObject& object = other.gameObject();
  if (!Fits(object.transform().localScale(), holeSize)) return;
  if (!other.attachedRigidbody() || IsIgnoredTag(object.tag())) return;
  if (gr::AudioSource* s = audioSource.get()) s->playOnce(fallClip);
  startRoutine(FallThroughHole(gr::Handle<gr::Collider>(&other)));
}

// For the ball the sphere collider is switched, whichever of its colliders entered.
gr::Collider* Hole::colliderToSwitch(gr::Collider& entered) const {
  if (&entered.gameObject() == player.get()) return playerSphere.get();
  return &entered;
}

gr::Routine Hole::FallThroughHole(gr::Handle<gr::Collider> other) {
  gr::Collider* entered = other.get();
  if (!entered) co_return;
  const gr::Handle<gr::GameObject> object = entered->gameObject().handle();
  colliderBoundsSize = entered->bounds().size();
  // An object at height 1 whose bounds are 1 tall turns solid again at height 0.
  solidifyAlt = object->transform().position().y - colliderBoundsSize.y;
  if (gr::Collider* c = colliderToSwitch(*entered)) c->setEnabled(false);
  while (object && other && object->transform().position().y > solidifyAlt) co_await gr::endOfFrame();
  // The handle is read again because the collider may have been destroyed during the fall.
  if (gr::Collider* back = other.get())
    if (gr::Collider* c = colliderToSwitch(*back)) c->setEnabled(true);
}

}  // namespace game::Blocks
