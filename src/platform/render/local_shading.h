// local_shading.h -- two components that shade what is close to their object, without
// the shadow map: ContactShadow (a sphere darkening the ground under and round it, so a
// rolling or jumping body shows where and how high it is) and GlowLight (a small
// shadowless light tinting the ground near it, like a gem's glow).
//
// Both follow their object's world position and largest scale each frame; they are
// drawn only while enabled on an active object. The renderer takes the few nearest the
// camera (see Renderer::occluderSlots and glowSlots), of the glows those whose reach shows.
#pragma once

#include "platform/core/component.h"
#include "platform/render/registry_list.h"
#include "platform/render/render_scene.h"

namespace gr {

class ContactShadow : public Component {
 public:
  float radius = 0.5f;  // of the sphere, before the object's scale
  float strength = 0.85f;

  OccluderView view() const;

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;
};

class GlowLight : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
  float range = 2.0f;  // before the object's scale
  // Glow in the base colour of the MeshRenderer on the parent object (a gem's own
  // colour, whichever material a level gives it), times `color`.
  bool colorFromParent = false;

  GlowView view() const;

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gr
