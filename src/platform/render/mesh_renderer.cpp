// mesh_renderer.cpp -- registration and run-time changes.
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_registry.h"

namespace gr {

// Looks up mesh and material names in the assets of the engine's content directory, and keeps the
// component in the render registry between onEnable() and onDisable(). A failed lookup returns
// before the field is written, so the previous mesh or material stays.
bool MeshRenderer::setMesh(const std::string& name) {
  const MeshId id = RenderAssets::forContent(engine().contentDir())->meshes.find(name);
  if (id == kNoMesh) return false;
  mesh = MeshRef{name, id};
  return true;
}

bool MeshRenderer::setMaterial(const std::string& name) {
  const Material* m = RenderAssets::forContent(engine().contentDir())->materials.find(name);
  if (!m) return false;
  material.material = m;
  return true;
}

// Without a registry for the engine, both hooks skip registration.
void MeshRenderer::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->renderers.add(this);
}

void MeshRenderer::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->renderers.remove(this);
}

}  // namespace gr
