// renderer_canvas.cpp -- the 2D pass: canvas batches, font atlases, images and
// 3D mesh previews inside the 2D layer.
#include "platform/render/font_atlas.h"
#include "platform/render/gl_work_clock.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

GLuint Renderer::atlasTexture(const FontAtlas& atlas) {
  AtlasTexture& t = atlasTextures_[&atlas];
  if (t.texture && t.generation == atlas.generation()) return t.texture;
  if (!t.texture) glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const gl::WorkScope timed;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  atlas.releasePixels();  // the GPU holds them now; drawn again should they be needed
  // Glyphs are drawn at their baked size: nearest texels keep them crisp.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.generation = atlas.generation();
  return t.texture;
}

TextureId Renderer::createTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const TextureId id = nextTexture_++;
  textures_[id] = t;
  return id;
}

void Renderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

void Renderer::drawMeshPreview(const CanvasCommand& c, int width, int height, const RenderScene& scene) {
  // A small scene of its own: the mesh at the origin, a camera in front, a key light.
  const int x = int(c.rect.x), w = int(c.rect.w), h = int(c.rect.h);
  const int y = height - int(c.rect.y) - h;
  // The part of the rect inside the frame, drawn in the preview target (which has the
  // depth the frame lacks) over a copy of the frame's pixels there, then copied back.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  if (x1 <= x0 || y1 <= y0) return;
  ensurePreviewTarget(x1 - x0, y1 - y0);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previewFbo_);
  {
    const gl::WorkScope timed;
    glBlitFramebuffer(x0, y0, x1, y1, 0, 0, x1 - x0, y1 - y0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, previewFbo_);
  glViewport(x - x0, y - y0, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, x1 - x0, y1 - y0);
  {
    const gl::WorkScope timed;
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Frame the mesh's bounding sphere about its origin (round meshes fill the rect).
  float radius = 1e-3f;
  for (const MeshVertex& v : meshes_.data(c.mesh).vertices) radius = std::max(radius, glm::length(v.position));
  RenderScene preview;
  preview.hasCamera = true;
  preview.camera.position = Vec3(0.0f, 0.0f, -radius * 1.08f / std::sin(15.0f * kDegToRad) / std::max(c.zoom, 0.05f));
  preview.camera.fieldOfView = 30.0f;
  preview.camera.nearPlane = 0.05f;
  preview.camera.farPlane = 100.0f;
  preview.hasLight = true;
  preview.light.direction = Vec3(0.5f, -0.7f, 0.6f);
  preview.light.intensity = 1.1f;
  preview.sky = scene.sky;
  preview.environment = scene.environment;
  preview.time = scene.time;
  const Mat4 viewProj = preview.camera.projection(float(w) / float(std::max(h, 1))) * preview.camera.view();
  const std::vector<Mat4> one = {glm::mat4_cast(c.rotation)};
  uploadInstances(one);
  // The preview is a frame of its own: its uniforms replace the scene's in this program.
  const FrameContext saved = frame_;
  frame_ = FrameContext{&preview, viewProj, Mat4(1.0f), false};
  ++frameNumber_;
  ShaderProgram& lit = litFor(*c.material);
  setMaterial(lit, *c.material, c.mesh);
  frame_ = saved;
  if (c.material->transparent()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  gpuMesh(c.mesh).drawInstanced(instanceVbo_, 0, 1);
  ++stats_.drawCalls;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, previewFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
  {
    const gl::WorkScope timed;
    glBlitFramebuffer(0, 0, x1 - x0, y1 - y0, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glViewport(0, 0, width, height);
}

void Renderer::canvasPass(const Canvas2D& canvas, int width, int height, const RenderScene& scene) {
  if (canvas.commands().empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(canvasVao_);
  {
    const gl::WorkScope timed;
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(canvas.vertices().size() * sizeof(CanvasVertex)), canvas.vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(canvas.indices().size() * sizeof(std::uint32_t)),
                 canvas.indices().data(), GL_STREAM_DRAW);
  }
  ShaderProgram* bound = nullptr;
  for (const CanvasCommand& c : canvas.commands()) {
    if (c.kind == CanvasCommand::Kind::Mesh) {
      glBindVertexArray(0);
      drawMeshPreview(c, width, height, scene);
      current_ = nullptr;
      glDisable(GL_CULL_FACE);
      glBindVertexArray(canvasVao_);
      bound = nullptr;
      continue;
    }
    // A command holds one kind: glyphs come with their atlas, images with their texture.
    ShaderProgram& program = canvasProgram(c.fill);
    if (bound != &program) {
      program.use();
      current_ = nullptr;
      program.set("uScreen", Vec2(float(width), float(height)));
      program.set("uTexture", 0);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      bound = &program;
    }
    glActiveTexture(GL_TEXTURE0);
    if (c.atlas)
      glBindTexture(GL_TEXTURE_2D, atlasTexture(*c.atlas));
    else if (c.texture && textures_.count(c.texture))
      glBindTexture(GL_TEXTURE_2D, textures_[c.texture]);
    if (c.clip.w > 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(c.clip.x), height - int(c.clip.y + c.clip.h), int(c.clip.w), int(c.clip.h));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const gl::WorkScope timed;
    glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(c.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace gr
