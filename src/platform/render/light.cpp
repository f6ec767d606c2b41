// light.cpp -- light direction from the transform.
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_registry.h"

namespace gr {

// Copies the light's settings into a LightView, taking the direction from the transform at the
// time of the call, and lists the component in the RenderRegistry, if there is one, while enabled.
LightView Light::view() const {
  LightView v;
  v.direction = transform().forward();
  v.color = color;
  v.intensity = intensity;
  v.shadows = shadows;
  v.shadowStrength = shadowStrength;
  v.shadowDistance = shadowDistance;
  return v;
}

void Light::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->lights.add(this);
}

void Light::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->lights.remove(this);
}

}  // namespace gr
