// render_assets.h -- the render data of a content folder: materials, skies, particle
// effects and meshes, loaded once and shared.
//
// Loaded on first use for a content folder and kept for the process (they are
// immutable data; only meshes may be added by code, on the main thread). Headless
// runs load them too, so a scene naming an unknown material fails the same way with
// or without a window.
#pragma once

#include <memory>
#include <string>

#include "platform/render/material_library.h"
#include "platform/render/mesh_library.h"
#include "platform/render/particle_template.h"
#include "platform/render/sky_material.h"

namespace gr {

class RenderAssets {
 public:
  // content/materials/*.json, content/skies/skies.json, content/particles/*.json.
  static std::shared_ptr<RenderAssets> forContent(const std::string& contentDir);

  const std::string& error() const { return error_; }  // "" when everything loaded
  MaterialLibrary materials;
  SkyLibrary skies;
  ParticleLibrary particles;
  MeshLibrary meshes;

 private:
  std::string error_;
};

}  // namespace gr
