// on_floor.cpp -- dropping an object onto the slab below.
#include "level/on_floor.h"

#include <optional>

#include "level/slab.h"
#include "platform/core/engine.h"

namespace game {

// In start, not when created: every slab of the file has placed itself by then.
void OnFloor::start() {
  gr::Vec3 p = transform().position();
  std::optional<float> best;
  for (const Slab* s : engine().findObjectsOfType<Slab>())
    if (auto top = s->topAt(p.x, p.z); top && *top <= p.y + kReach && (!best || *top > *best)) best = top;
  if (!best) return;  // `gemroll level check` reports an object with no floor under it
  p.y = *best + height;
  transform().setPosition(p);
}

}  // namespace game
