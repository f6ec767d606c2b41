// mesh_renderer.h -- the MeshRenderer component: draws a mesh with a material at its
// object's transform while it is enabled and its object is active.
//
// Switching a renderer off (setEnabled(false)) hides the object without touching
// its colliders or behaviours. Renderers sharing mesh and material are drawn in one
// instanced call.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/render/registry_list.h"
#include "platform/render/render_fields.h"

namespace gr {

class MeshRenderer : public Component {
 public:
  MeshRef mesh;          // "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad", "torus", "ring", "gem"
  MaterialRef material;  // by name from content/materials/
  bool castShadows = true;

  // Changes at run time; false (and no change) when the name is unknown.
  bool setMesh(const std::string& name);
  bool setMaterial(const std::string& name);
  void setMaterial(const Material* m) { material.material = m; }

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gr
