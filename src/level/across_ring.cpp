// across_ring.cpp -- placing an object across a ring's lane.
#include "level/across_ring.h"

#include <cmath>

#include "level/piece_fault.h"
#include "level/ring.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

namespace {
constexpr float kRadians = 0.0174532925f;
}

void AcrossRing::awake() {
  const gr::GameObject* o = engine().find(ring);
  const Ring* r = o ? o->getComponent<Ring>() : nullptr;
  if (!r) return reportPieceFault(*this, "\"" + ring + "\" is not a ring of this level (a root object with a Ring)");
  // From the ring's own fields and position, not its scale: the ring may wake after this.
  const gr::Vec3 centre = o->transform().position();
  const gr::Vec3 out(std::sin(bearing * kRadians), 0.0f, std::cos(bearing * kRadians));
  gr::Transform& t = transform();
  t.setPosition(centre + out * r->laneRadius() + gr::Vec3(0.0f, 0.5f * height, 0.0f));
  t.setEulerAngles({0.0f, bearing, 0.0f});
  t.setLocalScale({thickness, height, r->width() + 2.0f * overhang});
}

}  // namespace game
