// renderer_local_shading.cpp -- the contact shadows and glows a frame's lit programs get.
#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

namespace {
// The `limit` entries of `all` nearest to `eye`, nearest first.
template <class T, class Position>
void nearest(const std::vector<T>& all, Vec3 eye, std::size_t limit, Position position, std::vector<T>& out) {
  out = all;
  const auto closer = [&](const T& a, const T& b) {
    return glm::length(position(a) - eye) < glm::length(position(b) - eye);
  };
  if (out.size() > limit) {
    std::partial_sort(out.begin(), out.begin() + std::ptrdiff_t(limit), out.end(), closer);
    out.resize(limit);
  }
}
}  // namespace

void Renderer::pickLocalShading(const RenderScene& scene) {
  const Vec3 eye = scene.camera.position;
  nearest(
      scene.occluders, eye, kMaxOccluders, [](const OccluderView& o) { return o.centre; }, occluders_);
  nearest(
      scene.glows, eye, kMaxGlows, [](const GlowView& g) { return g.position; }, glows_);
}

void Renderer::setLocalShading(ShaderProgram& p) const {
  Vec4 spheres[kMaxOccluders] = {};
  float strengths[kMaxOccluders] = {};
  for (std::size_t i = 0; i < occluders_.size(); ++i) {
    spheres[i] = Vec4(occluders_[i].centre, occluders_[i].radius);
    strengths[i] = occluders_[i].strength;
  }
  glUniform4fv(p.location("uOccluders"), kMaxOccluders, &spheres[0].x);
  glUniform1fv(p.location("uOccluderStrength"), kMaxOccluders, strengths);
  p.set("uOccluderCount", int(occluders_.size()));
  Vec4 places[kMaxGlows] = {};
  Vec3 colors[kMaxGlows] = {};
  for (std::size_t i = 0; i < glows_.size(); ++i) {
    places[i] = Vec4(glows_[i].position, std::max(glows_[i].range, 1e-3f));
    colors[i] = Vec3(glows_[i].color);
  }
  glUniform4fv(p.location("uGlows"), kMaxGlows, &places[0].x);
  glUniform3fv(p.location("uGlowColors"), kMaxGlows, &colors[0].x);
  p.set("uGlowCount", int(glows_.size()));
}

}  // namespace gr
