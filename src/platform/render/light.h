// light.h -- the Light component: the scene's directional light (the sun).
//
// The light shines along its object's local +z. Only the first enabled light is
// used; its colour is tinted by the current sky (see EnvironmentLighting).
#pragma once

#include "platform/core/component.h"
#include "platform/render/registry_list.h"
#include "platform/render/render_scene.h"

namespace gr {

class Light : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.75f;
  float shadowDistance = 45.0f;

  LightView view() const;

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gr
