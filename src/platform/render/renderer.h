// renderer.h -- the OpenGL ES 3.0 renderer: shadows, lit instanced meshes, sky,
// glass, particles, the 2D layer and the fade, into a multisampled target.
//
// Needs a current GL context for its whole life (an SdlWindow). One frame:
//   shadow depth pass -> opaque meshes (one instanced draw per mesh and material)
//   -> sky at the far plane -> transparent meshes back to front -> particles
//   -> overlays (2D) -> fade -> resolve the samples into the frame image.
// The frame image stays readable (readPixels) until the next render.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/canvas2d.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_library.h"
#include "platform/render/overlay_list.h"
#include "platform/render/render_scene.h"

namespace gr {

class GpuMesh;
class ShaderProgram;

struct RendererStats {
  int drawCalls = 0;
  int instances = 0;
  int particles = 0;
  int samples = 1;  // MSAA samples in use
};

class Renderer {
 public:
  // Builds shaders and buffers; nothing and `error` set when the GPU cannot.
  static std::unique_ptr<Renderer> create(MeshLibrary& meshes, FontProvider* fonts, int msaaSamples,
                                          int shadowMapSize, std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void render(const RenderScene& scene, int width, int height, const OverlayList* overlays);
  // Copies the frame image to the window's framebuffer (before the swap).
  void present(int windowWidth, int windowHeight);
  // The last frame as RGBA rows from the top; false before the first frame.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

  TextureId createTexture(int width, int height, const std::uint8_t* rgba);
  void destroyTexture(TextureId id);

  // Waits until the GPU has finished the frame (benchmarks time whole frames with it).
  void finish() const { glFinish(); }
  const RendererStats& stats() const { return stats_; }
  std::string glRenderer() const;

 private:
  Renderer(MeshLibrary& meshes, FontProvider* fonts);
  std::string init(int msaaSamples, int shadowMapSize);
  void ensureTargets(int width, int height);
  const GpuMesh& gpuMesh(MeshId id);
  struct Group {
    MeshId mesh;
    const Material* material;
    std::size_t first;
    int count;
  };
  struct Bounds {
    Vec3 centre{0.0f};
    float radius = -1.0f;  // not computed yet
  };
  const Bounds& bounds(MeshId id);
  void addGroups(const std::vector<const DrawItem*>& items, std::vector<Group>& groups, std::vector<float>* nearest);
  // Opaque groups in view (nearest first), shadow casters (all opaque), glass in view (far first).
  void buildGroups(const RenderScene& scene);
  void shadowPass(const Mat4& lightViewProj);
  void setFrameUniforms(ShaderProgram& p, const RenderScene& scene, const Mat4& viewProj, const Mat4& lightViewProj,
                        bool shadows);
  void setSkyUniforms(ShaderProgram& p, const SkyMaterial& sky, float time, float exposure);
  void setMaterial(ShaderProgram& p, const Material& m, MeshId mesh);
  // The lit program for a material's pattern, with this frame's uniforms set.
  ShaderProgram& litFor(const Material& m);
  void drawGroups(const std::vector<Group>& groups);
  void skyPass(const RenderScene& scene, const Mat4& view, const Mat4& proj);
  void particlePass(const RenderScene& scene, const Mat4& viewProj);
  void canvasPass(const Canvas2D& canvas, int width, int height, const RenderScene& scene);
  void drawMeshPreview(const CanvasCommand& c, int width, int height, const RenderScene& scene);
  GLuint atlasTexture(const FontAtlas& atlas);
  void uploadInstances(const std::vector<Mat4>& matrices);

  MeshLibrary& meshes_;
  FontProvider* fonts_;
  std::vector<std::unique_ptr<GpuMesh>> gpuMeshes_;
  // One lit program per pattern: each holds only its own pattern's code, which keeps
  // the shaders small (and fast on software rasterisers). Built on first use.
  static constexpr int kPatternCount = 19;
  std::unique_ptr<ShaderProgram> lit_[kPatternCount];
  std::uint64_t litFrame_[kPatternCount] = {};
  std::unique_ptr<ShaderProgram> shadow_, sky_, particles_, canvas_;
  struct FrameContext {
    const RenderScene* scene = nullptr;
    Mat4 viewProj{1.0f}, lightViewProj{1.0f};
    bool shadows = false;
  } frame_;
  std::uint64_t frameNumber_ = 0;
  ShaderProgram* current_ = nullptr;

  // Targets: multisampled colour and depth, resolved into a plain texture.
  int width_ = 0, height_ = 0, samples_ = 1;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
  bool haveFrame_ = false;

  int shadowSize_ = 2048;
  GLuint shadowFbo_ = 0, shadowDepth_ = 0;

  GLuint instanceVbo_ = 0;
  std::size_t instanceCapacity_ = 0;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleQuadVbo_ = 0, particleVbo_ = 0;
  std::size_t particleCapacity_ = 0;
  GLuint canvasVao_ = 0, canvasVbo_ = 0, canvasIbo_ = 0;

  struct AtlasTexture {
    GLuint texture = 0;
    std::uint64_t generation = 0;
  };
  std::map<const FontAtlas*, AtlasTexture> atlasTextures_;
  std::map<TextureId, GLuint> textures_;
  TextureId nextTexture_ = 1;

  std::vector<Group> opaque_, transparent_, casters_;
  std::vector<Bounds> bounds_;
  std::vector<Mat4> matrices_;
  SkyMaterial defaultSky_;
  RendererStats stats_;
};

}  // namespace gr
