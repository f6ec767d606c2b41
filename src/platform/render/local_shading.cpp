// local_shading.cpp -- contact shadows and glow lights as the renderer sees them.
#include "platform/render/local_shading.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"

namespace gr {

namespace {
// Builds the views of ContactShadow and GlowLight from the world matrix at the time of the call,
// and lists each component in the RenderRegistry, if there is one, while it is enabled.
float largestScale(const Mat4& m) {
  // The first three columns are the scaled axes, so their lengths are the scales: (1, 2, 3) turns
  // a radius of 0.5 into 1.5.
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}
}  // namespace

OccluderView ContactShadow::view() const {
  const Mat4 m = transform().worldMatrix();
  return {.centre = Vec3(m[3]), .radius = radius * largestScale(m), .strength = std::clamp(strength, 0.0f, 1.0f)};
}

void ContactShadow::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->occluders.add(this);
}

void ContactShadow::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->occluders.remove(this);
}

GlowView GlowLight::view() const {
  const Mat4 m = transform().worldMatrix();
  Color c = color * intensity;
  // Without a parent, a MeshRenderer on it or a material, the glow keeps its own colour.
  if (const Transform* parent = colorFromParent ? transform().parent() : nullptr)
    if (const auto* r = parent->gameObject().getComponent<MeshRenderer>(); r && r->material.material)
      c = c * r->material.material->baseColor;
  return {.position = Vec3(m[3]), .range = range * largestScale(m), .color = {c.r, c.g, c.b, 1.0f}};
}

void GlowLight::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->glows.add(this);
}

void GlowLight::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->glows.remove(this);
}

}  // namespace gr
