// render_registration.cpp -- the render components' fields and operations by name.
#include "platform/render/render_registration.h"

#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/local_shading.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"

namespace gr {

// Binds the names used in scene files to members of the render components, one chained call per
// component type. The strings are the scene format: renaming a C++ member leaves existing scenes
// working as long as its string stays, while changing a string breaks the scenes that use it.
// Register before loading any scene that names these components.
void registerRenderComponents() {
  registerComponent<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("clearToSky", &Camera::clearToSky)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);
  // A new member stays out of reach of scene files until it gets a line in its component's chain.
  registerComponent<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("material", &MeshRenderer::material)
      .field("castShadows", &MeshRenderer::castShadows);
  // Names belong to their component: "color" and "intensity" appear here and under GlowLight, each
  // bound to its own class's member.
  registerComponent<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength)
      .field("shadowDistance", &Light::shadowDistance);
  // Play and Stop are registered as methods, so they can be invoked by name, while the entries
  // above them are values to set.
  registerComponent<ParticleSystem>("ParticleSystem")
      .field("effect", &ParticleSystem::effect)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("shapeScale", &ParticleSystem::shapeScale)
      .field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop);
  registerComponent<ContactShadow>("ContactShadow")
      .field("radius", &ContactShadow::radius)
      .field("strength", &ContactShadow::strength);
  registerComponent<GlowLight>("GlowLight")
      .field("color", &GlowLight::color)
      .field("intensity", &GlowLight::intensity)
      .field("range", &GlowLight::range)
      .field("colorFromParent", &GlowLight::colorFromParent);
  // The "sky" entry takes what the field's own type can read, as every entry does; the chain
  // itself carries no type or default.
  registerComponent<RenderSettings>("RenderSettings")
      .field("sky", &RenderSettings::sky)
      .field("fog", &RenderSettings::fog)
      .field("fogDensity", &RenderSettings::fogDensity)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogColor", &RenderSettings::fogColor)
      .field("exposure", &RenderSettings::exposure);
}

}  // namespace gr
