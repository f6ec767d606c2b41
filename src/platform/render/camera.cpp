// camera.cpp -- view from the transform; main camera choice.
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/render/render_registry.h"

namespace gr {

// Gathers a camera's transform and lens fields into a CameraView, and picks the main camera from
// those registered. onEnable and onDisable add and remove the camera, so main() chooses among
// enabled ones while a registry exists.
CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.orthographic = orthographic;
  v.orthographicSize = orthographicSize;
  v.nearPlane = nearClipPlane;
  v.farPlane = farClipPlane;
  v.clearToSky = clearToSky;
  v.clearColor = backgroundColor;
  return v;
}

Camera* Camera::main(Engine& engine) {
  RenderRegistry* r = RenderRegistry::of(engine);
  if (!r) return engine.findObjectOfType<Camera>();
  Camera* best = nullptr;
  // Depths 0, 5, 5 pick the second camera, since an equal depth doesn't replace it.
  for (Camera* c : r->cameras)
    if (!best || c->depth > best->depth) best = c;
  return best;
}

void Camera::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->cameras.add(this);
}

void Camera::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->cameras.remove(this);
}

}  // namespace gr
