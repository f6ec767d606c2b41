// render_registry.h -- the render components that are enabled on active objects.
//
// Components add themselves when enabled and remove themselves when disabled (which
// also happens before they are destroyed), so the registry only ever holds live,
// visible components, in the order they were enabled (adding and removing take constant
// time: see registry_list.h). Without a render subsystem in the engine there is no
// registry and the components simply keep their own state.
#pragma once

#include "platform/render/registry_list.h"

namespace gr {

class Engine;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class RenderSettings;
class ContactShadow;
class GlowLight;

class RenderRegistry {
 public:
  static RenderRegistry* of(Engine& engine);

  RegistryList<Camera> cameras;
  RegistryList<MeshRenderer> renderers;
  RegistryList<Light> lights;
  RegistryList<ParticleSystem> particleSystems;
  RegistryList<RenderSettings> settings;
  RegistryList<ContactShadow> occluders;
  RegistryList<GlowLight> glows;
};

}  // namespace gr
