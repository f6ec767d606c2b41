// render_registry.h -- the render components that are enabled on active objects.
//
// Components add themselves when enabled and remove themselves when disabled (which
// also happens before they are destroyed), so the registry only ever holds live,
// visible components, in the order they were enabled. Without a render subsystem in
// the engine there is no registry and the components simply keep their own state.
#pragma once

#include <algorithm>
#include <vector>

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

  template <class T>
  static void add(std::vector<T*>& list, T* c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  }
  template <class T>
  static void remove(std::vector<T*>& list, T* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  }

  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> renderers;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<RenderSettings*> settings;
  std::vector<ContactShadow*> occluders;
  std::vector<GlowLight*> glows;
};

}  // namespace gr
