// ball_chaser_trigger.cpp -- chasers in and out of the zone.
#include "objects/ball_chaser_trigger.h"

#include "objects/chaser.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// Looks for a Chaser on the object behind a collider and switches it on at entry and off at exit;
// an object without one, or with one marked isAlwaysActive, gives null and is ignored.
Chaser* switchableChaser(gr::Collider& other) {
  auto* chaser = other.gameObject().getComponent<Chaser>();
  return chaser && !chaser->isAlwaysActive ? chaser : nullptr;
}

}  // namespace

void BallChaserTrigger::onTriggerEnter(gr::Collider& other) {
  if (Chaser* chaser = switchableChaser(other)) chaser->ActivateChaser();
}

void BallChaserTrigger::onTriggerExit(gr::Collider& other) {
  if (Chaser* chaser = switchableChaser(other)) chaser->DeactivateChaser();
}

}  // namespace game
