// ring.cpp -- transform and rims of a ring floor from its radius.
#include "level/ring.h"

#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {
// Scales a rim child `factor` times the ring, `drop` under its top, in the rims' look.
void fitRim(gr::Transform* rim, float factor, float drop, const std::string& look) {
  if (!rim) return;
  rim->setLocalScale({factor, 1.0f, factor});
  rim->setLocalPosition({0.0f, -drop, 0.0f});
  if (auto* r = rim->gameObject().getComponent<gr::MeshRenderer>(); r && !look.empty()) r->setMaterial(look);
}
}  // namespace

void Ring::awake() {
  gr::Transform& t = transform();
  t.setLocalScale({2.0f * radius, 1.0f, 2.0f * radius});
  if (auto* r = getComponent<gr::MeshRenderer>(); r && !material.empty()) r->setMaterial(material);
  // The outer rim is a larger ring whose outer edge lies `trim` past the ring's; the
  // inner one a smaller ring whose hole lies `trim` inside the ring's hole.
  fitRim(t.find("Outer Trim"), (radius + trim) / radius, trimDrop, trimMaterial);
  fitRim(t.find("Inner Trim"), (innerRadius() - trim) / innerRadius(), trimDrop, trimMaterial);
}

}  // namespace game
