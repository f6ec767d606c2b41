// on_floor.cpp -- dropping an object onto whatever floor is below it.
#include "level/on_floor.h"

#include <algorithm>
#include <cstdio>

#include "level/piece_fault.h"
#include "level/slab.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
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
// The floor's top under (x, z): a slab's own plane where the floor is one (a ray's hit on
// a box is only as exact as its convex cast, a little off the written height), else the hit.
float floorTop(const gr::RaycastHit& hit, float x, float z) {
  if (const gr::GameObject* o = hit.gameObject())
    if (const Slab* slab = o->getComponent<Slab>())
      if (auto top = slab->topAt(x, z)) return *top;
  return hit.point.y;
}
}  // namespace

float OnFloor::bottomOfSolids(float fallback) const {
  const auto colliders = gameObject().getComponentsInChildren<gr::Collider>();
  const bool onlyVolumes =
      std::none_of(colliders.begin(), colliders.end(), [](const gr::Collider* c) { return !c->isTrigger; });
  float bottom = fallback;
  bool any = false;
  for (const gr::Collider* c : colliders)
    if (c->isTrigger == onlyVolumes) {
      const float y = c->bounds().min.y;
      bottom = any ? std::min(bottom, y) : y;
      any = true;
    }
  return bottom;
}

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
    p.y = floorTop(*hit, p.x, p.z) + height + (rest ? p.y - bottomOfSolids(p.y) : 0.0f);
    transform().setPosition(p);
    return;
  }
}

}  // namespace game
