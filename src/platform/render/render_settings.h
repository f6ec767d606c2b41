// render_settings.h -- scene-wide look: the sky, fog and exposure, and the run-time
// environment the game changes (the scene's sky material, environment lighting,
// the full-screen fade).
//
// A scene carries one RenderSettings component; when it is enabled it sets the
// environment's sky and recomputes the environment lighting. The game changes the
// sky later through RenderEnvironment (setSky, then updateEnvironmentLighting).
#pragma once

#include <utility>

#include "platform/core/component.h"
#include "platform/render/registry_list.h"
#include "platform/render/render_fields.h"
#include "platform/render/render_scene.h"
#include "platform/render/sky_material.h"

namespace gr {

class Engine;

class RenderEnvironment {
 public:
  // Null when the engine has no render subsystem.
  static RenderEnvironment* of(Engine& engine);

  // The scene's sky material: drawn from the next frame on. The ambient light keeps
  // its old colours until updateEnvironmentLighting().
  void setSky(const SkyMaterial* sky) { sky_ = sky; }
  void setSky(const SkyRef& sky) { sky_ = sky.sky; }
  const SkyMaterial* sky() const { return sky_; }
  // A sky about to be set (the coming scene's): the renderer makes it ready meanwhile.
  void prepareSky(const SkyMaterial* sky) { comingSky_ = sky; }
  const SkyMaterial* takeComingSky() { return std::exchange(comingSky_, nullptr); }
  void updateEnvironmentLighting();
  const EnvironmentLighting& lighting() const { return lighting_; }

  FogSettings fog;
  float exposure = 1.0f;               // multiplies the sky's own exposure
  Color fade{0.0f, 0.0f, 0.0f, 0.0f};  // full-screen colour over everything

 private:
  const SkyMaterial* sky_ = nullptr;
  const SkyMaterial* comingSky_ = nullptr;
  EnvironmentLighting lighting_;
};

class RenderSettings : public Component {
 public:
  SkyRef sky;
  bool fog = false;
  float fogDensity = 0.015f;
  float fogStart = 20.0f;
  Color fogColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: the sky's horizon haze
  float exposure = 1.0f;

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gr
