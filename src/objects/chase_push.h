// chase_push.h -- what both chaser movements share: the push toward the ball (drag off
// while pushing, a force that fades to nothing at the desired speed) and the ground
// probe that allows it.
//
// Invariant: at or above `desiredSpeed` the force is zero; a desired speed of 0 or less
// never pushes (there is no speed to fade toward).
#pragma once

#include "platform/core/math.h"

namespace gr {
class Component;
class Rigidbody;
}  // namespace gr

namespace game {

struct ChaseTuning {
  float desiredSpeed = 0.0f;
  float maximumDrag = 0.0f;
  float forceConstant = 0.0f;
};

// Sets the body's drag from |direction| and adds the fading force for one frame of
// length `frameTime`.
void chasePush(gr::Rigidbody& body, const ChaseTuning& tuning, gr::Vec3 direction, float frameTime);

// Whether a ray straight down from the chaser, as long as its local scale z, hits
// anything (the ignore-ray-cast layer aside).
bool chaserOnGround(const gr::Component& chaser);

}  // namespace game
