// renderer_local_shading.cpp -- the contact shadows and glows a frame's lit programs get.
#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "platform/render/view_frustum.h"

namespace gr {

namespace {
// The `limit` entries of `all` nearest to `eye`, nearest first, of those `keep` takes.
template <class T, class Position, class Keep>
void nearest(const std::vector<T>& all, Vec3 eye, std::size_t limit, Position position, Keep keep,
             std::vector<T>& out) {
  out.clear();
  // The filter runs before the limit, so a rejected entry never takes a slot from one that passes.
  for (const T& t : all)
    if (keep(t)) out.push_back(t);
  const auto closer = [&](const T& a, const T& b) {
    return glm::length(position(a) - eye) < glm::length(position(b) - eye);
  };
  // Only a list over the limit is sorted: with 6 kept and a limit of 4, the nearest 4 are ordered
  // and the other 2 dropped. A shorter list keeps the scene's order.
  if (out.size() > limit) {
    std::partial_sort(out.begin(), out.begin() + std::ptrdiff_t(limit), out.end(), closer);
    out.resize(limit);
  }
}
}  // namespace

// Refills the two lists that setLocalShading uploads, so it must run first for each new eye or
// view. Glows are tested against the view, occluders are not.
void Renderer::pickLocalShading(const RenderScene& scene, const ViewFrustum& view) {
  const Vec3 eye = scene.camera.position;
  nearest(
      scene.occluders, eye, std::size_t(occluderSlots()), [](const OccluderView& o) { return o.centre; },
      [](const OccluderView&) { return true; }, occluders_);
  nearest(
      scene.glows, eye, std::size_t(glowSlots()), [](const GlowView& g) { return g.position; },
      [&](const GlowView& g) { return view.touches(g.position, g.range); }, glows_);
}

// The program must already be in use, since glUniform* writes to the current one. The picked
// counts must not exceed kMaxOccluders and kMaxGlows, which size these arrays.
void Renderer::setLocalShading(ShaderProgram& p) const {
  Vec4 spheres[kMaxOccluders] = {};
  float strengths[kMaxOccluders] = {};
  for (std::size_t i = 0; i < occluders_.size(); ++i) {
    spheres[i] = Vec4(occluders_[i].centre, occluders_[i].radius);
    strengths[i] = occluders_[i].strength;
  }
  // The whole array is sent, with zeros past the picked entries.
  glUniform4fv(p.location("uOccluders"), kMaxOccluders, &spheres[0].x);
  glUniform1fv(p.location("uOccluderStrength"), kMaxOccluders, strengths);
  p.set("uOccluderCount", int(occluders_.size()));
  Vec4 places[kMaxGlows] = {};
  Vec3 colors[kMaxGlows] = {};
  for (std::size_t i = 0; i < glows_.size(); ++i) {
    // A range of 0 is sent as 0.001.
    places[i] = Vec4(glows_[i].position, std::max(glows_[i].range, 1e-3f));
    colors[i] = Vec3(glows_[i].color);
  }
  glUniform4fv(p.location("uGlows"), kMaxGlows, &places[0].x);
  glUniform3fv(p.location("uGlowColors"), kMaxGlows, &colors[0].x);
  p.set("uGlowCount", int(glows_.size()));
}

}  // namespace gr
