// render_settings.cpp -- applying scene settings to the environment.
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"
#include "platform/render/render_registry.h"

namespace gr {

// Copies a scene's look into the engine-wide environment when its settings component is enabled,
// sky first because the ambient light is computed from the sky held at that moment; disabling only
// unlists the component and leaves those values standing.
void RenderEnvironment::updateEnvironmentLighting() {
  if (sky_)
    lighting_ = computeEnvironmentLighting(*sky_);
  else
    lighting_ = EnvironmentLighting{};
}

void RenderSettings::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->settings.add(this);
  if (auto* env = RenderEnvironment::of(engine())) {
    if (sky) env->setSky(sky);
    env->updateEnvironmentLighting();
    env->fog = FogSettings{fog, fogDensity, fogStart, fogColor};
    env->exposure = exposure;
  }
}

void RenderSettings::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->settings.remove(this);
}

}  // namespace gr
