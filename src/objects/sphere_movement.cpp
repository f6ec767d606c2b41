// sphere_movement.cpp -- the sphere's chase.
#include "objects/sphere_movement.h"

#include "level/ball.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "vocabulary/malformed_scene.h"

namespace game {

// Runs the sphere's chase as a routine that takes one step per frame. ChasePlayer checks its stop
// conditions on each pass, turns the offset to the ball into a unit direction and hands it to
// Move, which passes it on to chasePush with the frame's time step.
void SphereMovement::awake() {
  rigidbody = gr::Handle<gr::Rigidbody>(getComponent<gr::Rigidbody>());
}

void SphereMovement::start() {
  if (!rigidbody) rigidbody = gr::Handle<gr::Rigidbody>(getComponent<gr::Rigidbody>());
  requireInScene(static_cast<bool>(rigidbody), *this, "needs a Rigidbody on its object");
}

void SphereMovement::Move(gr::Vec3 direction) {
  if (gr::Rigidbody* body = rigidbody.get())
    chasePush(*body, {desiredSpeed, maximumDrag, forceConstant}, direction, time().deltaTime);
}

gr::Routine SphereMovement::ChasePlayer(gr::Handle<Ball> ball) {
  for (;;) {
    const Ball* b = ball.get();
    // A ball that has been freed ends the chase too. The end is final: setting activate again
    // needs a new ChasePlayer.
    if (!(activate && b && b->isAlive && !b->win)) co_return;
    if (chaserOnGround(*this)) {
      const gr::Vec3 toBall = b->transform().position() - transform().position();
      // Normalizing a zero vector would divide by zero, so a sphere exactly at the ball gets no
      // direction. An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
      Move(glm::length(toBall) > 0.0f ? glm::normalize(toBall) : gr::Vec3(0.0f));
    }
    co_await gr::endOfFrame();
  }
}

}  // namespace game
