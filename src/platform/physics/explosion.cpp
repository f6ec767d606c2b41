// explosion.cpp -- explosion fall-off and direction.
#include "platform/physics/explosion.h"

namespace gr {

// Force fades linearly with distance, so 100 at distance 4 of radius 10 gives 60; a radius of 0 or
// less means no fading. upwardsModifier lowers the origin for the direction only.
Vec3 explosionForce(float force, Vec3 centre, float radius, float upwardsModifier, Vec3 bodyCentre) {
  float strength = force;
  if (radius > 0.0f) {
    const float distance = glm::length(bodyCentre - centre);
    if (distance >= radius) return Vec3(0.0f);
    strength = force * (1.0f - distance / radius);
  }
  const Vec3 from = centre - Vec3(0.0f, upwardsModifier, 0.0f);
  const Vec3 d = bodyCentre - from;
  const float len = glm::length(d);
  // A body exactly at the lowered origin has no direction to be pushed in.
  if (len < 1e-6f) return Vec3(0.0f);
  return d * (strength / len);
}

}  // namespace gr
