// bottom_plane_fit.cpp -- the bottom plane placed from the bounds of the slabs.
#include "level/bottom_plane_fit.h"

#include <algorithm>

#include "level/slab.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

namespace game {

// In start, after every slab placed itself and before the first physics step.
void BottomPlaneFit::start() {
  gr::Vec3 lo(1e9f), hi(-1e9f);
  for (const Slab* s : engine().findObjectsOfType<Slab>())
    for (int corner = 0; corner < 8; ++corner) {
      const float half = 0.5f * s->meshHeight();
      const gr::Vec3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? half : -half, corner & 4 ? 0.5f : -0.5f);
      const gr::Vec3 p = s->transform().transformPoint(local);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  if (lo.x > hi.x) return;  // no slabs: the plane stays as written
  gr::Transform& t = transform();
  t.setPosition({(lo.x + hi.x) * 0.5f, lo.y - depth, (lo.z + hi.z) * 0.5f});
  t.setLocalScale({hi.x - lo.x + 2.0f * margin, t.localScale().y, hi.z - lo.z + 2.0f * margin});
  const float reach = hi.y + headroom - t.position().y;  // from 1 unit under the plane to past the top
  for (auto* box : gameObject().getComponents<gr::BoxCollider>())
    if (box->isTrigger) {
      box->size = {1.0f, (reach + 1.0f) / t.localScale().y, 1.0f};
      box->center = {0.0f, (reach - 1.0f) * 0.5f / t.localScale().y, 0.0f};
    }
}

}  // namespace game
