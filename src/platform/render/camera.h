// camera.h -- the Camera component: a perspective (or, for level plans, a parallel)
// view from its object's transform.
//
// The camera looks along its object's local +z with local +y up. The scene is drawn
// from the main camera: the enabled one with the highest `depth` (the first enabled
// among equals).
#pragma once

#include "platform/core/component.h"
#include "platform/render/registry_list.h"
#include "platform/render/render_scene.h"

namespace gr {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 10.0f;  // half the height a parallel view sees, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool clearToSky = true;  // false: clear to backgroundColor instead of drawing the sky
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
  int depth = 0;

  CameraView view() const;
  static Camera* main(Engine& engine);

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gr
