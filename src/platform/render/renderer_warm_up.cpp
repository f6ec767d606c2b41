// renderer_warm_up.cpp -- programs made ready before the scene that needs them opens.
//
// A software rasteriser compiles a program's code for each pipeline state the first
// time it draws with it, which can take a frame or more per program: a scene's first
// frame would pay for all of its materials at once. A warm-up builds the program and
// draws once with it, unseen (one instance whose matrix is all zeros collapses every
// triangle to a point), in the state of the pass that will draw the material, so the
// same compiled code serves the real draws later. One warm-up a frame keeps each cheap.
#include "platform/render/gpu_mesh.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

void Renderer::warmUp(const Material& material) {
  const bool glass = material.transparent();
  if (warmed_[litVariant(material)][glass ? 1 : 0]) return;
  for (const Material* queued : warmQueue_)
    if (litVariant(*queued) == litVariant(material) && queued->transparent() == glass) return;
  warmQueue_.push_back(&material);
}

void Renderer::warmUpSky(const SkyMaterial& sky) {
  if (skyWarmed_[skyLayers(sky)]) return;
  for (const SkyMaterial* queued : warmSkies_)
    if (skyLayers(*queued) == skyLayers(sky)) return;
  warmSkies_.push_back(&sky);
}

void Renderer::warmUpStep() {
  if (meshes_.size() == 0 || warmUpSkyStep()) return;  // a mesh draws the warm-up; one warm-up a frame
  while (!warmQueue_.empty()) {
    const Material& m = *warmQueue_.front();
    warmQueue_.erase(warmQueue_.begin());
    const bool glass = m.transparent();
    bool& warmed = warmed_[litVariant(m)][glass ? 1 : 0];
    if (warmed) continue;
    warmed = true;
    if (glass) {  // as the glass pass draws
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    ShaderProgram& p = litFor(m);
    setMaterial(p, m, MeshId(0));
    gpuMesh(MeshId(0)).drawInstanced(warmInstanceVbo_, 0, 1);
    if (glass) {
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    return;
  }
}

bool Renderer::warmUpSkyStep() {
  if (warmSkies_.empty()) return false;
  const SkyMaterial& sky = *warmSkies_.front();
  warmSkies_.erase(warmSkies_.begin());
  bool& warmed = skyWarmed_[skyLayers(sky)];
  if (warmed) return false;
  warmed = true;
  ShaderProgram& program = skyFor(sky);
  program.use();
  current_ = nullptr;
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  // An empty scissor box: the full-screen triangle is drawn, no pixel of it is written.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  glDepthFunc(GL_LEQUAL);  // as the sky pass, behind the opaque pass
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  if (skyCacheFbo_) {  // as the cached sky is drawn: its own target, no depth
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, skyCacheFbo_);
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  return true;
}

}  // namespace gr
