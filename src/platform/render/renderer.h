// renderer.h -- the OpenGL ES 3.0 renderer: shadows, lit instanced meshes, sky,
// glass, particles, the 2D layer and the fade, into a multisampled target.
//
// Needs a current GL context for its whole life (an SdlWindow). One frame:
//   shadow depth pass -> opaque meshes (one instanced draw per mesh and material)
//   -> sky at the far plane -> transparent meshes back to front -> particles
//   -> overlays (2D) -> fade -> resolve the samples into the frame.
// Low quality (see render_quality.h) draws the 3D passes single-sampled into a
// smaller target, over a cached sky, then smooths its edges at that size and
// upscales it into the frame before the 2D layer, so the UI keeps the full
// resolution. The frame is the window's own framebuffer unless the samples need a
// resolve at full size or a frame image is asked for (keepFrameImage): every copy at
// full size costs a software rasteriser as much as a pass. The frame is always the
// full requested size; readPixels reads it until the next render (on a visible
// window, only until the swap, unless a frame image is kept).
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
#include "platform/render/pass_timer.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_scene.h"
#include "platform/render/shadow_caster_cache.h"

namespace gr {

struct ViewFrustum;

class GpuMesh;
class ShaderProgram;

struct RendererStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;  // in the colour and shadow passes
  int particles = 0;
  int samples = 1;                      // MSAA samples in use
  int sceneWidth = 0, sceneHeight = 0;  // the 3D passes' target (smaller than the frame when scaled)
  bool skyFromCache = false;            // the sky was copied from the cache, not drawn
  bool shadowMapKept = false;           // only the moving casters were drawn into the shadow map
  // This thread's CPU time in the 3D passes and in the 2D layer, each split into the
  // renderer's own and the time inside the GL calls that do the work (gl_work_clock.h).
  double submitMs = 0.0, submitGlMs = 0.0;
  double uiMs = 0.0, uiGlMs = 0.0;
};

class Renderer {
 public:
  // Builds shaders and buffers; nothing and `error` set when the GPU cannot.
  static std::unique_ptr<Renderer> create(MeshLibrary& meshes, FontProvider* fonts, const QualitySettings& quality,
                                          std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void render(const RenderScene& scene, int width, int height, const OverlayList* overlays);
  // The scenes drawn were all replaced by new ones. Lit and sky programs drawn by
  // neither the scene set that just ended nor the one before it are released (each
  // holds a megabyte or more of the driver's memory) and built again if a later scene
  // draws them: going back and forth between two scene sets (the menu and a level)
  // compiles nothing, and a long session holds no more than a few sets' programs.
  void scenesReplaced();
  // Lit and sky programs alive (built and not released).
  int variantProgramsAlive() const;
  // Copies the frame image to the window's framebuffer (before the swap), if the
  // frame was not drawn there in the first place.
  void present(int windowWidth, int windowHeight);
  // Draw into a frame image of the renderer's own (readable after the window's swap)
  // instead of straight into the window. Takes effect from the next render.
  void keepFrameImage(bool keep);
  // Edge smoothing of a scaled scene blends only the pixels marked as on an edge;
  // `everywhere` blends every pixel instead (the picture to compare the marks with).
  void smoothEveryPixel(bool everywhere) { smoothEveryPixel_ = everywhere; }
  // The last frame as RGBA rows from the top; false before the first frame.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

  // Makes the program that draws `material` ready ahead of its first draw (for a scene
  // about to open): one a frame is built and drawn once, unseen, in the state of the
  // pass that will draw it, so the driver has also made its code for that state. Idle
  // frames pay for it instead of the scene's first frame.
  void warmUp(const Material& material);
  // The same for a sky about to be shown: drawn unseen as the sky pass and the cached
  // sky draw it.
  void warmUpSky(const SkyMaterial& sky);
  // Materials and skies asked for that have not been warmed yet.
  std::size_t warmUpsPending() const { return warmQueue_.size() + warmSkies_.size(); }
  // True once the 3D passes' targets, every fixed pass program this quality draws and
  // the 2D layer's programs exist. None is made before the first frame (a launch's
  // splash draws only 2D); each is made at its first use, or ahead, one a frame, on
  // frames the 2D layer covers.
  bool readyAhead() const;
  // Makes all of readyAhead() now, for frames of this size: for a launch that opens a
  // scene straight away, with no splash to make them under.
  void makeReadyNow(int width, int height);

  TextureId createTexture(int width, int height, const std::uint8_t* rgba);
  void destroyTexture(TextureId id);

  // Waits until the GPU has finished the frame (benchmarks time whole frames with it).
  void finish() const { glFinish(); }
  const RendererStats& stats() const { return stats_; }
  // Per-pass timing for measuring (off unless GEMROLL_PASS_TIMES=1); the frame loop
  // marks its own steps (present, swap) on it too.
  PassTimer& passTimer() { return passTimer_; }
  // What the renderer draws with (the MSAA samples as the GPU grants them).
  const QualitySettings& quality() const { return quality_; }
  std::string glRenderer() const;

 private:
  Renderer(MeshLibrary& meshes, FontProvider* fonts);
  std::string init(const QualitySettings& quality);
  // Shader variants carry only the code their material or sky uses: software
  // rasterisers run the code of a branch even when no pixel takes it.
  // Lit: variant = pattern, plus kPatternCount when unlit, or kFlatVariant; with this
  // quality's taps.
  std::string cheapDefines() const;  // the lit programs' defines for cheap shading
  std::string buildLit(ShaderProgram& p, int variant);
  // Sky: `layers` is a set of kSky* bits.
  std::string buildSky(ShaderProgram& p, int layers);
  ShaderProgram& skyFor(const SkyMaterial& sky);
  static int skyLayers(const SkyMaterial& sky);
  // One warm-up of the sky queue (renderer_warm_up.cpp); false when there was none to do.
  bool warmUpSkyStep();
  // The frame's own targets at this size; the 3D passes' ones are only marked for making.
  void ensureTargets(int width, int height);
  // The 3D passes' targets (scene, smoothing, cached sky, samples), made when first needed.
  void ensureSceneTargets();
  // The fixed passes' programs (renderer_pass_programs.cpp).
  enum PassProgram {
    kShadowProgram,
    kParticleProgram,
    kUpscaleProgram,
    kEdgeSmoothProgram,
    kEdgeMarkProgram,
    kPassProgramCount
  };
  ShaderProgram& passProgram(PassProgram which);
  ShaderProgram& canvasProgram(CanvasFill fill);
  // Whether this quality draws the pass at all (upscale only when scaled, and so on).
  bool drawsPass(PassProgram which) const;
  // On a covered frame after the first: one step of what the 3D passes need (their
  // targets, then each program of readyAhead()), so the first frame that draws a scene
  // pays for none of it.
  void prepareAhead();
  // Copies colour between same-sized targets (resolving samples on the way).
  void copyColor(GLuint fromFbo, GLuint toFbo, int width, int height);
  // From the scene's own target into the frame image: resolve, smooth edges, scale up.
  // Leaves the frame bound for the 2D layer.
  void finishScene(int width, int height);
  // The scene smoothed into smoothFbo_: copied, its edges marked in the scene's depth,
  // then blended where marked.
  void smoothMarkedEdges(Vec2 sceneTexel);
  // One full-screen triangle of `program` reading `texture` into the bound target.
  void fullScreenPass(ShaderProgram& program, GLuint texture, Vec2 texel);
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
  // An item the passes can draw (a mesh the library holds, a material).
  bool drawable(const DrawItem& d) const { return d.mesh != kNoMesh && d.material && d.mesh < MeshId(meshes_.size()); }
  void addGroups(const std::vector<const DrawItem*>& items, std::vector<Group>& groups, std::vector<float>* nearest);
  // Opaque groups in view (nearest first), shadow casters in the light's box (none
  // without shadows), glass in view (far first).
  void buildGroups(const RenderScene& scene);
  // The shadow map (renderer_shadow.cpp): the casters that stand still, kept from frame
  // to frame, with the moving casters drawn over them.
  std::string makeShadowMaps();
  // A backup of at least this size for the texels under the moving casters.
  void ensureShadowBackup(int width, int height);
  // This frame's casters into groups, held ones only when the kept map is redrawn.
  void groupShadowCasters();
  void shadowPass(const ShadowFit& fit);
  void setFrameUniforms(ShaderProgram& p, const RenderScene& scene, const Mat4& viewProj, const Mat4& lightViewProj,
                        bool shadows);
  void setSkyUniforms(ShaderProgram& p, const SkyMaterial& sky, float time, float exposure);
  void setMaterial(ShaderProgram& p, const Material& m, MeshId mesh);
  // Contact shadows and glows (renderer_local_shading.cpp): the nearest of the scene's
  // are picked once a frame and given to every lit program; a glow whose reach is out
  // of view lights nothing there and takes no slot.
  void pickLocalShading(const RenderScene& scene, const ViewFrustum& view);
  void setLocalShading(ShaderProgram& p) const;
  // The lit program for a material's pattern, with this frame's uniforms set.
  ShaderProgram& litFor(const Material& m);
  static int litVariant(const Material& m);
  // Builds a lit variant not built yet; the variant to draw with (the plain one when
  // it does not compile).
  int builtLitVariant(int variant);
  // Programs and the compiler's memory (renderer_programs.cpp): every program a frame
  // draws is built before its first draw (for a drawn scene, those of all its materials,
  // in view or not), and the compiler released right after if no
  // warm-up waits; programs built otherwise (warm-ups, previews) release it once a
  // second of frames has built nothing more.
  void buildFramePrograms(const RenderScene& scene, const Canvas2D& canvas, bool drawsScene);
  void releaseCompilerNow();
  void releaseCompilerWhenQuiet();
  // Warms the first queued material not warm yet (renderer_warm_up.cpp); called in the
  // opaque pass's state, right after it.
  void warmUpStep();
  void drawGroups(const std::vector<Group>& groups);
  // The sky program for this frame, drawn as one full-screen triangle (no depth state set).
  void drawSky(const RenderScene& scene, const Mat4& invViewRotProj);
  // At the far plane, behind the opaque pass.
  void skyPass(const RenderScene& scene, const Mat4& invViewRotProj);
  // True when the cache holds this frame's sky (drawn whole first if it was not valid).
  bool updateSkyCache(const RenderScene& scene, const Mat4& invViewRotProj);
  // After the opaque pass: one band of an animated sky's rows drawn again into the cache.
  void skyCacheBand(const RenderScene& scene, const Mat4& invViewRotProj);
  void particlePass(const RenderScene& scene, const Mat4& viewProj);
  void canvasPass(const Canvas2D& canvas, int width, int height, const RenderScene& scene);
  // The 2D layer over what is drawn, the samples resolved, the frame's stats closed.
  void finishFrame(const Canvas2D& canvas, int width, int height, const RenderScene& scene, double started,
                   double glStarted, double recordMs, double recordGlMs);
  void drawMeshPreview(const CanvasCommand& c, int width, int height, const RenderScene& scene);
  // A target of at least this size, with depth, for mesh previews (the frame has no depth).
  void ensurePreviewTarget(int width, int height);
  GLuint atlasTexture(const FontAtlas& atlas);
  void uploadInstances(const std::vector<Mat4>& matrices);

  MeshLibrary& meshes_;
  FontProvider* fonts_;
  std::vector<std::unique_ptr<GpuMesh>> gpuMeshes_;
  // One lit program per pattern and lit or unlit: each holds only its own pattern's
  // code, which keeps the shaders small (and fast on software rasterisers). One sky
  // program per set of layers. Built on first use.
  static constexpr int kPatternCount = 20;
  // One more: one flat colour all over (unlit, no pattern, no trim), such as a veil of
  // mist across the screen, which then costs only the display's curve per pixel.
  static constexpr int kFlatVariant = 2 * kPatternCount, kLitVariants = kFlatVariant + 1;
  static constexpr int kSkyNebula = 1, kSkyStars = 2, kSkyClouds = 4;
  std::unique_ptr<ShaderProgram> lit_[kLitVariants];
  std::uint64_t litFrame_[kLitVariants] = {};
  std::unique_ptr<ShaderProgram> sky_[8];
  // The scene set each variant program was last drawn in or held by (scenesReplaced
  // counts sets).
  std::uint64_t sceneSet_ = 1;
  std::uint64_t litSet_[kLitVariants] = {};
  std::uint64_t skySet_[8] = {};
  // Warm-ups asked for, oldest first; what has been warmed, by variant and pass (opaque, glass).
  std::vector<const Material*> warmQueue_;
  bool warmed_[kLitVariants][2] = {};
  std::vector<const SkyMaterial*> warmSkies_;
  bool skyWarmed_[8] = {};
  GLuint warmInstanceVbo_ = 0;  // one all-zero instance matrix: every triangle collapses
  // Each built on its first use (renderer_pass_programs.cpp), or ahead on an idle frame.
  std::unique_ptr<ShaderProgram> passPrograms_[kPassProgramCount];
  // The 2D layer's programs by CanvasFill (the canvas shader's MODE), built on first use.
  std::unique_ptr<ShaderProgram> canvas_[kCanvasFillCount];
  struct FrameContext {
    const RenderScene* scene = nullptr;
    Mat4 viewProj{1.0f}, lightViewProj{1.0f};
    bool shadows = false;
  } frame_;
  std::uint64_t frameNumber_ = 0;
  ShaderProgram* current_ = nullptr;
  // ShaderProgram::programsBuilt() at the last release and at the last frame's end.
  std::uint64_t builtAtCompilerRelease_ = 0, builtAtLastFrame_ = 0;
  int framesWithoutBuilds_ = 0;

  // Targets: multisampled colour and depth, resolved into a plain texture (the frame
  // image). Scaled or edge-smoothed, the 3D passes draw into sceneFbo_ (through the
  // samples, if any), which is smoothed (into smoothFbo_ when it is scaled after)
  // and filtered up into the frame image.
  QualitySettings quality_;
  int width_ = 0, height_ = 0, samples_ = 1;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  bool scaled_ = false, smoothing_ = false, separateScene_ = false;
  bool sceneTargetsMade_ = false;  // for this size
  // The frame: the window's framebuffer (0) or the frame image (resolveFbo_).
  bool keepFrameImage_ = false;
  bool smoothEveryPixel_ = false;
  GLuint frameFbo_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint smoothFbo_ = 0, smoothColor_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
  // Mesh previews in the 2D layer: the frame's pixels under one are copied here, the
  // mesh drawn over them with depth, and the rect copied back; made on first use.
  GLuint previewFbo_ = 0, previewColor_ = 0, previewDepth_ = 0;
  int previewWidth_ = 0, previewHeight_ = 0;
  // The cached sky at the scene's size (low quality, single-sampled only).
  static constexpr int kSkyCacheStarBands = 16, kSkyCacheCloudBands = 64;  // rows redrawn a frame: 1/n
  GLuint skyCacheFbo_ = 0, skyCacheColor_ = 0;
  std::vector<float> skyCacheKey_, skyKeyScratch_;  // what the cache was drawn with; this frame's
  bool skyCacheValid_ = false;
  bool skyCacheFresh_ = false;     // drawn whole this frame: no band needed
  bool skyCacheHasDepth_ = false;  // the scene's depth is on the cache's target too
  int skyCacheBand_ = 0;
  bool haveFrame_ = false;

  int shadowSize_ = 2048;
  GLuint shadowFbo_ = 0, shadowDepth_ = 0;  // read by the lit shader
  // The still casters' texels under the moving casters' rectangle, at its corner.
  GLuint shadowBackupFbo_ = 0, shadowBackupDepth_ = 0;
  int shadowBackupWidth_ = 0, shadowBackupHeight_ = 0;
  ShadowCasterCache shadowCasterCache_;
  std::vector<ShadowCaster> shadowCasters_;
  std::vector<Group> heldCasters_, movingCasters_;
  bool redrawKeptShadow_ = false;
  // Texel rectangles (x0, y0, x1, y1) the moving casters cover, this frame and last.
  glm::ivec4 movingRect_{0}, lastMovingRect_{0};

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

  static constexpr int kMaxOccluders = 4, kMaxGlows = 4;  // as the lit shader's arrays
  static constexpr int kCheapOccluders = 1, kCheapGlows = 2;
  // How many of each a frame passes on: cheap shading draws a fixed few.
  int occluderSlots() const { return quality_.cheapShading ? kCheapOccluders : kMaxOccluders; }
  int glowSlots() const { return quality_.cheapShading ? kCheapGlows : kMaxGlows; }
  std::vector<OccluderView> occluders_;
  std::vector<GlowView> glows_;

  std::vector<Group> opaque_, transparent_;
  struct GroupScratch {
    std::vector<const DrawItem*> seen, glass;
    std::vector<float> nearest;
    std::vector<std::size_t> order;
    std::vector<Group> sorted;
  } scratch_;
  std::vector<Bounds> bounds_;
  TextLayoutCache textLayouts_;
  Canvas2D canvas2d_{0.0f, 0.0f, fonts_, &meshes_, &textLayouts_};
  std::vector<Mat4> matrices_;
  SkyMaterial defaultSky_;
  RendererStats stats_;
  PassTimer passTimer_{PassTimer::wantedByEnvironment()};
};

}  // namespace gr
