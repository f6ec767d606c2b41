// renderer_post.cpp -- the passes between the 3D scene and the 2D layer when the
// scene has a target of its own (low quality): resolve, edge smoothing at the scene's
// size, upscaling into the frame (the window's framebuffer, as a rule). One pass at
// full size: the smoothing goes straight into the frame when nothing is scaled.
// Scaled, the smoothing blends only the pixels a cheaper pass marks as on an edge.
#include "platform/render/gl_work_clock.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

void Renderer::fullScreenPass(ShaderProgram& program, GLuint texture, Vec2 texel) {
  program.use();
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  program.set("uScene", 0);
  program.set("uTexel", texel);
  glBindVertexArray(emptyVao_);
  {
    const gl::WorkScope timed;
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

void Renderer::smoothMarkedEdges(Vec2 sceneTexel) {
  // Every pixel copied and marked (depth 1 on an edge, 0 elsewhere), then blended where
  // the blending triangle, at depth 0.5, lies in front of the mark.
  glBindFramebuffer(GL_FRAMEBUFFER, smoothFbo_);
  glViewport(0, 0, sceneWidth_, sceneHeight_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  fullScreenPass(passProgram(kEdgeMarkProgram), sceneColor_, sceneTexel);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  fullScreenPass(passProgram(kEdgeSmoothProgram), sceneColor_, sceneTexel);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void Renderer::finishScene(int width, int height) {
  // A multisampled blit cannot scale: the samples resolve at the scene's size first.
  if (samples_ > 1) copyColor(msaaFbo_, sceneFbo_, sceneWidth_, sceneHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const Vec2 sceneTexel(1.0f / float(sceneWidth_), 1.0f / float(sceneHeight_));
  GLuint image = sceneColor_;
  if (smoothing_) {
    // Smoothed at the scene's own size, where the stair steps are whole pixels.
    if (drawsPass(kEdgeMarkProgram)) {
      smoothMarkedEdges(sceneTexel);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, scaled_ ? smoothFbo_ : frameFbo_);
      glViewport(0, 0, sceneWidth_, sceneHeight_);
      fullScreenPass(passProgram(kEdgeSmoothProgram), sceneColor_, sceneTexel);
    }
    image = smoothColor_;
    passTimer_.mark("smooth");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glViewport(0, 0, width, height);
  // No depth is cleared: nothing drawn after this tests it (mesh previews in the 2D
  // layer draw in a target of their own).
  if (scaled_) fullScreenPass(passProgram(kUpscaleProgram), image, sceneTexel);
  passTimer_.mark("upscale");
}

}  // namespace gr
