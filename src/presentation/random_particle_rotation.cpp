// random_particle_rotation.cpp -- one random turn per flagged axis.
#include "presentation/random_particle_rotation.h"

#include "platform/core/transform.h"
#include "presentation/game_random.h"

namespace game {
namespace {

void turnAbout(gr::Transform& t, int axis) {
  gr::Vec3 e = t.localEulerAngles();
  e[axis] += randomValue() * 360.0f;
  t.setLocalEulerAngles(e);
}

}  // namespace

void RandomParticleRotation::onEnable() {
  if (x) turnAbout(transform(), 0);
  if (y) turnAbout(transform(), 1);
  if (z) turnAbout(transform(), 2);
}

}  // namespace game
