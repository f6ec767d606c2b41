// renderer_shadow.cpp -- the shadow map: the casters that stand still are drawn into
// it again only when the light's box moves or one of them moves, goes or settles; the
// moving casters are drawn over them each frame. Before they are, the texels under
// them are copied aside (a small backup the size of the moving casters' rectangle), and
// the next frame copies them back: a few small rectangles in place of every caster's
// triangles (the driver's own thread pays for each one sent), and one map, not a kept
// map and a copy of it.
#include <algorithm>

#include "platform/render/gl_work_clock.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

namespace {
// A 16-bit depth texture as the only attachment of a target of its own. 16 bits of
// depth resolve the light's box finer than a texel's footprint needs, at half the
// memory of 24 (which software rasterisers keep in 32 bits).
void makeDepthTarget(int width, int height, GLuint& fbo, GLuint& depth) {
  gl::makeClampedTexture(depth, GL_DEPTH_COMPONENT16, width, height);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// The shadow map: a depth target compared in hardware, filtered for soft edges.
std::string makeShadowMap(int size, GLuint& fbo, GLuint& depth) {
  makeDepthTarget(size, size, fbo, depth);
  glBindTexture(GL_TEXTURE_2D, depth);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete ? std::string() : "shadow map framebuffer incomplete";
}

bool empty(const glm::ivec4& r) {
  return r.z <= r.x || r.w <= r.y;
}
}  // namespace

std::string Renderer::makeShadowMaps() {
  return makeShadowMap(shadowSize_, shadowFbo_, shadowDepth_);
}

void Renderer::ensureShadowBackup(int width, int height) {
  if (width <= shadowBackupWidth_ && height <= shadowBackupHeight_) return;
  // What it held is no longer needed: the last frame's rectangle is restored by now.
  shadowBackupWidth_ = std::max(width, shadowBackupWidth_);
  shadowBackupHeight_ = std::max(height, shadowBackupHeight_);
  glDeleteFramebuffers(1, &shadowBackupFbo_);
  glDeleteTextures(1, &shadowBackupDepth_);
  shadowBackupFbo_ = shadowBackupDepth_ = 0;
  makeDepthTarget(shadowBackupWidth_, shadowBackupHeight_, shadowBackupFbo_, shadowBackupDepth_);
}

void Renderer::groupShadowCasters() {
  heldCasters_.clear();
  movingCasters_.clear();
  redrawKeptShadow_ = shadowCasterCache_.update(shadowCasters_, frame_.lightViewProj);
  // Texels per world unit on the map (the box is square and orthographic).
  const Mat4& box = frame_.lightViewProj;
  const float perUnit = glm::length(Vec3(box[0][0], box[1][0], box[2][0])) * 0.5f * float(shadowSize_);
  movingRect_ = glm::ivec4(shadowSize_, shadowSize_, 0, 0);
  // Sorted by mesh: neighbours of one mesh share a draw. A group's matrices lie
  // together, so the held ones are added first, then the moving ones.
  const auto add = [&](std::vector<Group>& groups, const ShadowCaster& c) {
    if (groups.empty() || groups.back().mesh != c.mesh) groups.push_back({c.mesh, nullptr, matrices_.size(), 0});
    matrices_.push_back(c.world);
    ++groups.back().count;
  };
  if (redrawKeptShadow_)
    for (const ShadowCaster& c : shadowCasters_)
      if (c.held) add(heldCasters_, c);
  for (const ShadowCaster& c : shadowCasters_) {
    if (!c.moving) continue;
    add(movingCasters_, c);
    const Bounds& b = bounds(c.mesh);
    const float scale =
        std::max({glm::length(Vec3(c.world[0])), glm::length(Vec3(c.world[1])), glm::length(Vec3(c.world[2]))});
    const Vec4 at = box * (c.world * Vec4(b.centre, 1.0f));
    const Vec2 texel = (Vec2(at) * 0.5f + 0.5f) * float(shadowSize_);
    // Two texels of room for the rasteriser's rounding and the depth offset's slope.
    const float reach = b.radius * scale * perUnit + 2.0f;
    movingRect_ = glm::ivec4(glm::min(Vec2(movingRect_.x, movingRect_.y), glm::floor(texel - reach)),
                             glm::max(Vec2(movingRect_.z, movingRect_.w), glm::ceil(texel + reach)));
  }
}

void Renderer::shadowPass(const ShadowFit& fit) {
  // Casters are drawn only into the corner that holds the view.
  const glm::ivec4 corner(0, 0, fit.width, fit.height);
  const auto clip = [&](const glm::ivec4& r) {
    return glm::ivec4(glm::max(glm::ivec2(r.x, r.y), glm::ivec2(corner.x, corner.y)),
                      glm::min(glm::ivec2(r.z, r.w), glm::ivec2(corner.z, corner.w)));
  };
  // The map's texels in `r` to the backup's corner, or back (the scissor must be off).
  const auto copyDepth = [](GLuint from, GLuint to, const glm::ivec4& src, const glm::ivec4& dst) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const gl::WorkScope timed;
    glBlitFramebuffer(src.x, src.y, src.z, src.w, dst.x, dst.y, dst.z, dst.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  };
  const auto inBackup = [](const glm::ivec4& r) { return glm::ivec4(0, 0, r.z - r.x, r.w - r.y); };
  // Casters into the bound map, only inside `r` (the scissor is off again after).
  const auto draw = [&](const std::vector<Group>& groups, const glm::ivec4& r) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
    glEnable(GL_POLYGON_OFFSET_FILL);
    for (const Group& g : groups) {
      const GpuMesh& mesh = gpuMesh(g.mesh);
      mesh.drawInstanced(instanceVbo_, g.first * sizeof(Mat4), g.count);
      ++stats_.drawCalls;
      stats_.triangles += mesh.indexCount() / 3 * g.count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
  };
  glPolygonOffset(1.5f, 2.0f);
  ShaderProgram& program = passProgram(kShadowProgram);
  program.use();
  program.set("uLightViewProj", fit.lightViewProj);
  const glm::ivec4 moving = clip(movingRect_);
  // As it was backed up (clipped then), at the backup's corner.
  const glm::ivec4 restore = lastMovingRect_;
  if (redrawKeptShadow_) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    {
      // Whole: a full clear is the driver's fast path, and what lies outside the view's
      // corner must read as lit. It wipes last frame's moving casters too.
      const gl::WorkScope timed;
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    draw(heldCasters_, corner);
  } else if (!empty(restore)) {
    copyDepth(shadowBackupFbo_, shadowFbo_, inBackup(restore), restore);
  }
  if (!empty(moving)) {
    ensureShadowBackup(moving.z - moving.x, moving.w - moving.y);
    copyDepth(shadowFbo_, shadowBackupFbo_, moving, inBackup(moving));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    draw(movingCasters_, moving);
  }
  lastMovingRect_ = moving;
  stats_.shadowMapKept = !redrawKeptShadow_;
}

}  // namespace gr
