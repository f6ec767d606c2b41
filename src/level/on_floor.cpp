// on_floor.cpp -- dropping an object onto whatever floor is below it.
#include "level/on_floor.h"

#include <cstdio>

#include "level/piece_fault.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace game {

namespace {
constexpr float kDeepest = 1000.0f;  // further down than any level's floors reach
constexpr float kPast = 0.01f;       // how far past its own collider a ray starts again

bool within(const gr::GameObject* o, const gr::Transform& root) {
  for (const gr::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (t == &root) return true;
  return false;
}
}  // namespace

// In start, not when created: every floor of the file has placed itself by then.
void OnFloor::start() {
  gr::Physics* physics = gr::Physics::find(engine());
  if (!physics) return;  // nothing stands on anything without physics
  gr::Vec3 p = transform().position();
  gr::Vec3 from = p + gr::Vec3(0.0f, kReach, 0.0f);
  for (;;) {
    auto hit =
        physics->raycast(from, {0.0f, -1.0f, 0.0f}, kDeepest, gr::kDefaultRaycastLayers, gr::QueryTriggers::Ignore);
    if (!hit) {
      char at[96];
      std::snprintf(at, sizeof at, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
      return reportPieceFault(*this, std::string("set on the floor, but there is no floor under ") + at);
    }
    if (within(hit->gameObject(), transform())) {  // its own solid: look on below it
      from = hit->point - gr::Vec3(0.0f, kPast, 0.0f);
      continue;
    }
    p.y = hit->point.y + height;
    transform().setPosition(p);
    return;
  }
}

}  // namespace game
