// renderer.cpp -- set-up, targets and the 3D passes. The 2D pass is in renderer_canvas.cpp.
#include "platform/render/renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "platform/core/frame_phases.h"
#include "platform/render/gl_work_clock.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/material.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"
#include "platform/render/view_frustum.h"

namespace gr {

using namespace shaders;

// Draws one gathered scene and the 2D layer into a frame image or straight into the window. A
// frame records the 2D layer first, sorts the items into instanced groups, then draws shadows,
// opaque groups, glass and particles, with the 2D layer on top; a cached sky goes in before the
// opaque groups, an uncached one after them. Programs and most targets are made on first use. The
// passes share frame_ (this frame's scene and matrices), current_ (the program last bound) and
// frameNumber_ (whose uniforms are stale), so code that binds a program by itself must null
// current_.
Renderer::Renderer(MeshLibrary& meshes, FontProvider* fonts) : meshes_(meshes), fonts_(fonts) {
  defaultSky_.name = "Default";
}

std::unique_ptr<Renderer> Renderer::create(MeshLibrary& meshes, FontProvider* fonts, const QualitySettings& quality,
                                           std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer(meshes, fonts));
  // init returns an empty string on success, so error is overwritten either way and is empty when
  // a renderer is returned.
  error = r->init(quality);
  if (!error.empty()) return nullptr;
  return r;
}

std::string Renderer::cheapDefines() const {
  // These values become part of the program text, so changing quality_ later would not reach a
  // program already built.
  if (!quality_.cheapShading) return "#define CHEAP_SHADING 0\n";
  return "#define CHEAP_SHADING 1\n#define FBM_OCTAVES 3\n#define FITTED_GAMMA 1\n#define OCCLUDER_SLOTS " +
         std::to_string(occluderSlots()) + "\n#define GLOW_SLOTS " + std::to_string(glowSlots()) + "\n";
}

std::string Renderer::buildLit(ShaderProgram& p, int variant) {
  // Undoes the numbering of litVariant(): lit patterns come first, then the same patterns unlit,
  // and the flat program has a number of its own. Variant kPatternCount + 3 is therefore pattern
  // 3, unlit.
  const bool flat = variant == kFlatVariant;
  const int pattern = flat ? 0 : variant % kPatternCount;
  const bool unlit = flat || variant >= kPatternCount;
  const std::string defines = "#define PATTERN " + std::to_string(pattern) + "\n#define UNLIT " + (unlit ? "1" : "0") +
                              "\n#define FLAT " + (flat ? "1" : "0") + "\n#define SHADOW_TAPS " +
                              std::to_string(quality_.shadowTaps) + "\n" + cheapDefines();
  const std::string name =
      flat ? std::string("lit/flat") : std::string("lit/") + patternName(Pattern(pattern)) + (unlit ? "/unlit" : "");
  // The list holds the address of the characters in defines, so that string must outlive the build
  // call.
  const std::vector<const char*> fragment = {kShaderHeader,    defines.c_str(), kSkyUniforms,
                                             kCommonFunctions, kLitPatterns,    kLitFragment};
  if (!flat) return p.build(name, {kShaderHeader, kLitVertex}, fragment);
  // The flat program's vertices make its one colour ready for display.
  const std::string vertexDefines = "#define FLAT_VERTEX 1\n#define VERTEX_STAGE 1\n" + cheapDefines();
  return p.build(name, {kShaderHeader, vertexDefines.c_str(), kSkyUniforms, kCommonFunctions, kLitVertex}, fragment);
}

std::string Renderer::init(const QualitySettings& quality) {
  quality_ = quality;
  // Rounds up to the next set and stops at 8: 1 gives 2, 3 gives 4, 5 and 16 give 8.
  quality_.shadowTaps = quality.shadowTaps <= 2 ? 2 : quality.shadowTaps <= 4 ? 4 : 8;  // the shader's tap sets
  quality_.renderScale = std::clamp(quality.renderScale, 0.25f, 1.0f);
  // No program is built here: each is built when a frame first draws with it (or ahead,
  // on an idle frame), and a launch's first frame draws only the 2D layer.
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request of 0 becomes 1, which the rest of the class reads as no multisampling; a request
  // above the driver's limit is lowered to it. The result is written back so the settings and the
  // stats show what is really used.
  samples_ = std::max(1, std::min(quality.msaaSamples, int(maxSamples)));
  quality_.msaaSamples = samples_;
  stats_.samples = samples_;

  // The shadow fit and the shadow uniforms take their size from shadowSize_, so the raised value
  // has to be settled before anything is made from it.
  shadowSize_ = std::max(256, quality.shadowMapSize);
  quality_.shadowMapSize = shadowSize_;
  if (auto e = makeShadowMaps(); !e.empty()) return "renderer: " + e;

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
  // An all-zero world matrix collapses a mesh to one point, so a draw that takes its instance from
  // this buffer fills no pixels.
  const Mat4 collapsed(0.0f);
  glGenBuffers(1, &warmInstanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, warmInstanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(collapsed), &collapsed[0][0], GL_STATIC_DRAW);

  // Particles: a unit quad strip plus one instance record per particle.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleQuadVbo_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // glVertexAttribPointer records whichever buffer is bound when it is called: attribute 0 has
  // taken the quad's, and the four below must take the particles'.
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // Each particle is read as four Vec4s in a row, at byte offsets 0, 16, 32 and 48. A change to
  // the layout of ParticleInstance must be made here and in particlePass().
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(sizeof(Vec4) * i));
    // A divisor of 1 advances the attribute once per particle instead of once per corner.
    glVertexAttribDivisor(1 + i, 1);
  }

  // Canvas: interleaved CanvasVertex records.
  glGenVertexArrays(1, &canvasVao_);
  glGenBuffers(1, &canvasVbo_);
  glGenBuffers(1, &canvasIbo_);
  glBindVertexArray(canvasVao_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
  // The index buffer binding is stored in the vertex array itself, so canvasVao_ must be bound
  // first, and unbound before another index buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo_);
  // Float counts of the fields of CanvasVertex, in order. They give byte offsets 0, 8, 16, 32 and
  // 48, so reordering the struct means changing this list.
  const int sizes[] = {2, 2, 4, 4, 4};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<void*>(offset));
    offset += sizeof(float) * std::size_t(sizes[i]);
  }
  glBindVertexArray(0);
  // GL keeps an error flagged until it is read, so one check here covers the run of calls above.
  if (auto e = gl::drainErrors(); !e.empty()) return "renderer: GL errors during set-up: " + e;
  builtAtCompilerRelease_ = builtAtLastFrame_ = ShaderProgram::programsBuilt();  // the next scene's programs follow
  return {};
}

Renderer::~Renderer() {
  gpuMeshes_.clear();
  for (auto& [atlas, t] : atlasTextures_) glDeleteTextures(1, &t.texture);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
  const GLuint fbos[] = {msaaFbo_,         sceneFbo_,    resolveFbo_, shadowFbo_,
                         shadowBackupFbo_, skyCacheFbo_, smoothFbo_,  previewFbo_};
  // Deleting the name 0 does nothing in GL, so targets that were never made need no test. The
  // counts here and below repeat the array lengths by hand: a name added to an array needs its
  // count raised too.
  glDeleteFramebuffers(8, fbos);
  const GLuint rbs[] = {msaaColor_, msaaDepth_, sceneDepth_, resolveDepth_, previewDepth_};
  glDeleteRenderbuffers(5, rbs);
  glDeleteTextures(1, &sceneColor_);
  glDeleteTextures(1, &previewColor_);
  glDeleteTextures(1, &skyCacheColor_);
  glDeleteTextures(1, &smoothColor_);
  glDeleteTextures(1, &resolveColor_);
  glDeleteTextures(1, &shadowDepth_);
  glDeleteTextures(1, &shadowBackupDepth_);
  const GLuint buffers[] = {instanceVbo_, particleQuadVbo_, particleVbo_, canvasVbo_, canvasIbo_, warmInstanceVbo_};
  glDeleteBuffers(6, buffers);
  const GLuint vaos[] = {emptyVao_, particleVao_, canvasVao_};
  glDeleteVertexArrays(3, vaos);
}

std::string Renderer::glRenderer() const {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString gives null when it fails, for example without a current context, and a std::string
  // must not be built from null.
  return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

namespace {
// A colour texture and (unless `depth` is null) a depth renderbuffer of one size on
// `fbo`, made on first use.
void sizeTarget(GLuint& fbo, GLuint& color, GLuint* depth, int width, int height) {
  // The framebuffer's name stands for both: the depth buffer is made only along with it, so a
  // given fbo must be passed with depth on every call or on none.
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    if (depth) glGenRenderbuffers(1, depth);
  }
  // Textures made with glTexStorage are immutable: a new size needs a new texture.
  glDeleteTextures(1, &color);
  gl::makeClampedTexture(color, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  // fbo is still bound on return. ensureSceneTargets() relies on this when it attaches the scene's
  // depth buffer straight afterwards.
  if (!depth) return;
  glBindRenderbuffer(GL_RENDERBUFFER, *depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
}
}  // namespace

void Renderer::keepFrameImage(bool keep) {
  if (keep == keepFrameImage_) return;
  keepFrameImage_ = keep;
  // render() raises both sides to at least 1, so no frame can match a size of 0 and
  // ensureTargets() is sure to rebuild.
  width_ = height_ = 0;  // the targets are made again
}

void Renderer::ensureTargets(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The old image no longer fits the new size, so present() and readPixels() refuse until
  // finishFrame() completes a frame.
  haveFrame_ = false;
  // 1280 at a scale of 0.75 gives 960. A width of 1 at 0.25 rounds to 0 and is raised to 1, since
  // a target needs at least one pixel.
  sceneWidth_ = std::clamp(int(std::lround(float(width) * quality_.renderScale)), 1, width);
  sceneHeight_ = std::clamp(int(std::lround(float(height) * quality_.renderScale)), 1, height);
  // Compares the sizes and not the scale: 20 pixels at 0.99 round back to 20, and no separate
  // target is needed for scaling.
  scaled_ = sceneWidth_ != width || sceneHeight_ != height;
  smoothing_ = quality_.smoothEdges && samples_ == 1;
  separateScene_ = scaled_ || smoothing_;
  // The 3D passes never draw into the window, which has no depth buffer (3.5 MiB at
  // 1280x720 that only they would use): drawn at full size, they draw into the frame
  // image, which also takes the samples' resolve (a resolving blit into the window
  // would need the window's exact colour format).
  const bool frameImage = keepFrameImage_ || !separateScene_;
  if (frameImage) sizeTarget(resolveFbo_, resolveColor_, &resolveDepth_, width, height);
  // Framebuffer 0 is the window. It is chosen only when the scene has a target of its own and
  // nobody asked to keep the image.
  frameFbo_ = frameImage ? resolveFbo_ : 0;
  // Only marks the scene's targets as out of date. They are made again by the first frame that
  // needs them, so a run of covered frames without a camera can go without.
  sceneTargetsMade_ = false;
  skyCacheValid_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ensureSceneTargets() {
  if (sceneTargetsMade_) return;
  sceneTargetsMade_ = true;
  if (separateScene_) sizeTarget(sceneFbo_, sceneColor_, &sceneDepth_, sceneWidth_, sceneHeight_);
  if (smoothing_ && scaled_) {
    sizeTarget(smoothFbo_, smoothColor_, nullptr, sceneWidth_, sceneHeight_);
    // The scene's depth is spent once its passes are drawn: it then holds the edge marks.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  }
  // The cached sky is copied in place of a clear, which a multisampled target cannot take.
  skyCacheHasDepth_ = false;
  if (quality_.cacheSky && samples_ == 1) {
    // Gets no depth buffer of its own. Without a separate scene target none is attached, and
    // skyCacheHasDepth_ stays false to say so.
    sizeTarget(skyCacheFbo_, skyCacheColor_, nullptr, sceneWidth_, sceneHeight_);
    // The scene's depth, so the sky's animated bands skip what the level covers.
    if (separateScene_) {
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
      skyCacheHasDepth_ = true;
    }
  }
  if (samples_ > 1) {
    if (!msaaFbo_) {
      glGenFramebuffers(1, &msaaFbo_);
      glGenRenderbuffers(1, &msaaColor_);
      glGenRenderbuffers(1, &msaaDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    // Colour and depth must have the same sample count and are given the same size; with differing
    // counts the framebuffer would be incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sceneWidth_, sceneHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, sceneWidth_, sceneHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ensurePreviewTarget(int width, int height) {
  // The target only grows, each side by itself: a 200x100 preview followed by a 100x300 one leaves
  // it at 200x300, and both then fit without another rebuild.
  if (width <= previewWidth_ && height <= previewHeight_) return;
  previewWidth_ = std::max(width, previewWidth_);
  previewHeight_ = std::max(height, previewHeight_);
  sizeTarget(previewFbo_, previewColor_, &previewDepth_, previewWidth_, previewHeight_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const GpuMesh& Renderer::gpuMesh(MeshId id) {
  // The id is used as an index, so it must name a real mesh. Growing the table moves only the
  // pointers, so a GpuMesh reference handed out earlier stays valid.
  if (gpuMeshes_.size() <= std::size_t(id)) gpuMeshes_.resize(std::size_t(id) + 1);
  auto& slot = gpuMeshes_[std::size_t(id)];
  if (slot) return *slot;
  // Every triangle sent costs the drawing thread its set-up: at low quality the round
  // built-in shapes come with about half theirs.
  std::optional<MeshData> coarse;
  if (quality_.coarseMeshes && meshes_.generated(id)) coarse = meshes::coarseByName(meshes_.name(id));
  // Where no coarse shape was found, the full mesh is uploaded. The choice is made once per mesh
  // and kept.
  slot = std::make_unique<GpuMesh>(coarse ? *coarse : meshes_.data(id));
  return *slot;
}

void Renderer::uploadInstances(const std::vector<Mat4>& m) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const gl::WorkScope timed;
  const std::size_t bytes = m.size() * sizeof(Mat4);
  if (bytes > instanceCapacity_) {
    // Doubling leaves room for growth: 100 matrices are 6400 bytes, so 12800 are reserved and up
    // to 200 fit before the next reallocation. Reallocating drops the old contents, which is
    // harmless because the whole list is written below.
    instanceCapacity_ = std::max<std::size_t>(bytes * 2, 64 * sizeof(Mat4));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m.data());
}

const Renderer::Bounds& Renderer::bounds(MeshId id) {
  // Growing the table may move its entries, so a returned reference holds only until the next
  // call.
  if (bounds_.size() <= std::size_t(id)) bounds_.resize(std::size_t(id) + 1);
  Bounds& b = bounds_[std::size_t(id)];
  // A negative radius marks an entry not measured yet. It is set to 0 before the loop, so a mesh
  // without vertices also counts as measured.
  if (b.radius < 0.0f) {
    const MeshData& data = meshes_.data(id);
    b.centre = (data.boundsMin + data.boundsMax) * 0.5f;
    b.radius = 0.0f;
    // The farthest vertex gives a tighter sphere than the corners of the box: a ball of radius 1
    // gets 1, where the box's half diagonal would give about 1.73.
    for (const MeshVertex& v : data.vertices) b.radius = std::max(b.radius, glm::length(v.position - b.centre));
  }
  return b;
}

void Renderer::addGroups(const std::vector<const DrawItem*>& items, std::vector<Group>& groups,
                         std::vector<float>* nearest) {
  const Vec3 eye = frame_.scene->camera.position;
  for (const DrawItem* d : items) {
    // Only neighbours are merged, so the caller's order decides the number of draws: A A B A gives
    // three groups, of 2, 1 and 1. Matrices are appended in the same order, which keeps each
    // group's instances in one unbroken run.
    if (groups.empty() || groups.back().material != d->material || groups.back().mesh != d->mesh) {
      groups.push_back({d->mesh, d->material, matrices_.size(), 0});
      if (nearest) nearest->push_back(1e30f);
    }
    if (nearest) nearest->back() = std::min(nearest->back(), glm::length(Vec3(d->world[3]) - eye));
    matrices_.push_back(d->world);
    ++groups.back().count;
  }
}

void Renderer::buildGroups(const RenderScene& scene) {
  opaque_.clear();
  transparent_.clear();
  matrices_.clear();
  // Working lists kept from frame to frame, so sorting a frame allocates nothing.
  std::vector<const DrawItem*>&seen = scratch_.seen, &glass = scratch_.glass;
  seen.clear();
  glass.clear();
  shadowCasters_.clear();
  const ViewFrustum view(frame_.viewProj), light(frame_.lightViewProj);
  for (const DrawItem& d : scene.items) {
    if (!drawable(d)) continue;
    const Bounds& b = bounds(d.mesh);
    // The longest of the three axes is taken so that the sphere still holds a mesh stretched one
    // way: a radius of 0.5 scaled by (1, 3, 1) becomes 1.5.
    const float scale =
        std::max({glm::length(Vec3(d.world[0])), glm::length(Vec3(d.world[1])), glm::length(Vec3(d.world[2]))});
    const Vec3 centre = Vec3(d.world * Vec4(b.centre, 1.0f));
    const bool visible = view.touches(centre, b.radius * scale);
    // Transparent items never reach the shadow casters; out of view they are dropped altogether.
    if (d.material->transparent()) {
      if (visible) glass.push_back(&d);
    } else {
      // Out of view, it may still throw a shadow into it: whatever the light's box
      // holds is drawn into the map (each triangle sent costs the driver's own thread).
      if (frame_.shadows && d.castShadows && d.material->castShadows && !d.material->unlit)
        shadowCasters_.push_back({d.mesh, d.world, light.touches(centre, b.radius * scale)});
      if (visible) seen.push_back(&d);
    }
  }
  // Opaque: one group per (material, mesh), drawn instanced.
  const auto byKind = [](const DrawItem* a, const DrawItem* b) {
    // The order by address has no meaning of its own. It only brings equal pairs together, and the
    // finished groups are sorted again by distance.
    return a->material != b->material ? a->material < b->material : a->mesh < b->mesh;
  };
  // In view, a group's instances go nearest first too: clustered ones (cloud puffs,
  // leaves) then hide each other's pixels before those are shaded.
  const Vec3 eye = scene.camera.position;
  const auto away = [&](const DrawItem* d) {
    const Vec3 v = Vec3(d->world[3]) - eye;
    return glm::dot(v, v);
  };
  std::sort(seen.begin(), seen.end(), [&](const DrawItem* a, const DrawItem* b) {
    if (a->material != b->material || a->mesh != b->mesh) return byKind(a, b);
    return away(a) < away(b);
  });
  if (frame_.shadows) groupShadowCasters();
  std::vector<float>& nearest = scratch_.nearest;
  nearest.clear();
  addGroups(seen, opaque_, &nearest);
  // Nearest groups first: hidden surfaces behind them fail the depth test before shading.
  std::vector<std::size_t>& order = scratch_.order;
  order.resize(opaque_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices because nearest runs parallel to opaque_ and must keep its places: distances 9,
  // 2 and 5 give the order 1, 2, 0.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
  std::vector<Group>& sorted = scratch_.sorted;
  sorted.clear();
  // Moving a group leaves its matrices where they are; its first index still points at them.
  for (std::size_t i : order) sorted.push_back(opaque_[i]);
  opaque_.swap(sorted);
  // Transparent: far to near, neighbours of the same kind still share a draw.
  std::stable_sort(glass.begin(), glass.end(), [&](const DrawItem* a, const DrawItem* b) {
    // Distance is measured to each item's origin. Glass is not regrouped by material, because
    // blending depends on the order: A, B, A from far to near stays three draws.
    return glm::length(Vec3(a->world[3]) - eye) > glm::length(Vec3(b->world[3]) - eye);
  });
  addGroups(glass, transparent_, nullptr);
  // Opaque and transparent groups index the same buffer, so this one upload has to follow the last
  // addGroups() call.
  uploadInstances(matrices_);
}

void Renderer::setFrameUniforms(ShaderProgram& p, const RenderScene& scene, const Mat4& viewProj,
                                const Mat4& lightViewProj, bool shadows) {
  const EnvironmentLighting& env = scene.environment;
  const SkyMaterial& sky = scene.sky ? *scene.sky : defaultSky_;
  setSkyUniforms(p, sky, scene.time, env.exposure);
  p.set("uViewProj", viewProj);
  p.set("uLightViewProj", lightViewProj);
  p.set("uCameraPos", scene.camera.position);
  // The scene stores the way the light travels and the shader gets the way towards it, hence the
  // minus. Without a light the direction is straight up and the colour black, so only ambient
  // light is left.
  const Vec3 toLight = scene.hasLight ? -glm::normalize(scene.light.direction) : Vec3(0, 1, 0);
  const Vec3 lightColor =
      scene.hasLight ? Vec3(scene.light.color) * scene.light.intensity * Vec3(env.lightTint) : Vec3(0.0f);
  p.set("uLightDir", toLight);
  p.set("uLightColor", lightColor);
  p.set("uAmbSky", Vec3(env.skyAmbient));
  p.set("uAmbEquator", Vec3(env.equatorAmbient));
  p.set("uAmbGround", Vec3(env.groundAmbient));
  const Color fogColor = scene.fog.color.a > 0.0f ? scene.fog.color : env.fogColor;
  p.set("uFogColor", Vec3(fogColor));
  // Fog that is switched off is sent as a density of 0, so the shader needs no switch for it.
  p.set("uFogDensity", scene.fog.enabled ? scene.fog.density : 0.0f);
  p.set("uFogStart", scene.fog.start);
  p.set("uShadowOn", shadows ? 1.0f : 0.0f);
  p.set("uShadowStrength", scene.light.shadowStrength);
  p.set("uShadowTexel", Vec2(1.0f / float(shadowSize_)));
  // An estimate of one texel's width in the world: 45 units over 2048 texels give about 0.044, and
  // an offset of about 0.066. The fit's own texel comes from the view's bounding sphere and can
  // differ.
  const float texelWorld = 2.0f * scene.light.shadowDistance / float(shadowSize_);
  p.set("uShadowNormalOffset", texelWorld * 1.5f);
  // Texture unit 0 is shared by all programs, but litFor() comes here only once per program and
  // frame. A draw placed between lit groups must therefore not leave another texture on that unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  p.set("uShadowMap", 0);
  setLocalShading(p);
}

void Renderer::setMaterial(ShaderProgram& p, const Material& m, MeshId mesh) {
  p.set("uBase", Vec3(m.baseColor));
  p.set("uSecond", Vec3(m.secondaryColor));
  p.set("uAccent", Vec3(m.accentColor));
  p.set("uEmissive", Vec3(m.emissive) * m.emissiveIntensity);
  p.set("uEmissiveOnPattern", m.emissiveOnPattern ? 1.0f : 0.0f);
  p.set("uShininess", m.shininess);
  p.set("uSpecular", m.specular);
  p.set("uReflect", m.reflectivity);
  p.set("uOpacity", m.opacity);
  p.set("uPattern", int(m.pattern));
  p.set("uPatternScale", m.patternScale);
  p.set("uPatternParams", m.patternParams);
  p.set("uTrimWidth", m.trimWidth);
  p.set("uTrimColor", Vec3(m.trimColor));
  p.set("uRim", m.rim);
  int glyphs[4] = {0, 0, 0, 0};
  // Up to four characters are sent and the rest are ignored: "12345" is sent as 1234 with a count
  // of 4. Unused places stay 0.
  for (std::size_t i = 0; i < m.text.size() && i < 4; ++i) glyphs[i] = glyphBits(m.text[i]);
  // glUniform4i writes to the program in use, so p must be bound already; litFor() has seen to
  // that.
  glUniform4i(p.location("uGlyphs"), glyphs[0], glyphs[1], glyphs[2], glyphs[3]);
  p.set("uGlyphCount", int(std::min<std::size_t>(m.text.size(), 4)));
  p.set("uRound", meshes_.round(mesh) ? 1.0f : 0.0f);
  // Set both ways each time, because the previous material may have left culling in the other
  // state.
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

// Frees programs that the scenes before last were the latest to use. With sceneSet_ at 5, a
// program last used in set 4 or 5 stays and one from set 3 goes, so returning to the previous
// scene finds its programs still built.
void Renderer::scenesReplaced() {
  // lit_[0] stays once built: every scene draws it.
  for (int v = 1; v < kLitVariants; ++v)
    if (lit_[v] && litSet_[v] + 1 < sceneSet_) {
      // A program built later could get the freed one's address, and litFor() would then take it
      // for already bound.
      if (current_ == lit_[v].get()) current_ = nullptr;
      lit_[v].reset();
      // No frame being drawn has the number 0, so a program rebuilt in this slot is sure to get
      // its frame uniforms.
      litFrame_[v] = 0;
      warmed_[v][0] = warmed_[v][1] = false;  // built again, it needs its warm-up again
    }
  for (int layers = 0; layers < 8; ++layers)
    if (sky_[layers] && skySet_[layers] + 1 < sceneSet_) {
      if (current_ == sky_[layers].get()) current_ = nullptr;
      sky_[layers].reset();
      skyWarmed_[layers] = false;
    }
  ++sceneSet_;
  shadowCasterCache_.reset();
}

int Renderer::variantProgramsAlive() const {
  int n = 0;
  for (const auto& p : lit_) n += p ? 1 : 0;
  for (const auto& p : sky_) n += p ? 1 : 0;
  return n;
}

int Renderer::litVariant(const Material& m) {
  int variant = int(m.pattern);
  // Keeps the index inside the variant tables even when a material holds a number that is no
  // pattern.
  if (variant < 0 || variant >= kPatternCount) variant = 0;
  // As the shader reads them: a trim under 1e-4 is none.
  if (m.unlit && variant == int(Pattern::None) && m.trimWidth < 1e-4f) return kFlatVariant;
  // Must match how buildLit() takes the number apart: pattern 3 is variant 3 when lit and
  // kPatternCount + 3 when unlit.
  return m.unlit ? variant + kPatternCount : variant;
}

int Renderer::builtLitVariant(int variant) {
  // Returns the variant to draw with, which is 0 when the one asked for did not build; callers
  // must index with the result and not with their own number.
  if (lit_[variant]) return variant;
  lit_[variant] = std::make_unique<ShaderProgram>();
  if (auto e = buildLit(*lit_[variant], variant); !e.empty()) {
    assert(false && "a lit shader variant does not compile");
    // Variant 0 is what the others fall back to, so it has to stop here: falling back to itself
    // would recurse without end.
    if (variant == 0) return 0;  // kept as it is, drawing nothing
    lit_[variant] = nullptr;
    return builtLitVariant(0);
  }
  return variant;
}

ShaderProgram& Renderer::litFor(const Material& m) {
  // The bookkeeping below uses the variant really drawn with, so a fallback to 0 marks program 0
  // as used and gives it its uniforms.
  const int variant = builtLitVariant(litVariant(m));
  ShaderProgram& p = *lit_[variant];
  litSet_[variant] = sceneSet_;
  if (current_ != &p) {
    p.use();
    current_ = &p;
  }
  // Uniforms stay with their program, so once per program and frame is enough: ten groups sharing
  // two programs set them twice.
  if (litFrame_[variant] != frameNumber_) {
    setFrameUniforms(p, *frame_.scene, frame_.viewProj, frame_.lightViewProj, frame_.shadows);
    litFrame_[variant] = frameNumber_;
  }
  return p;
}

void Renderer::drawGroups(const std::vector<Group>& groups) {
  for (const Group& g : groups) {
    // frame_ must be filled and the instances uploaded before this loop, as both are read for each
    // group.
    ShaderProgram& p = litFor(*g.material);
    setMaterial(p, *g.material, g.mesh);
    const GpuMesh& mesh = gpuMesh(g.mesh);
    // The group's first index becomes a byte offset: instance 5 starts at 5 times 64, which is
    // 320.
    mesh.drawInstanced(instanceVbo_, g.first * sizeof(Mat4), g.count);
    ++stats_.drawCalls;
    stats_.instances += g.count;
    stats_.triangles += mesh.indexCount() / 3 * g.count;
  }
}

void Renderer::particlePass(const RenderScene& scene, const Mat4& viewProj) {
  const std::size_t total = scene.additiveParticles.size() + scene.alphaParticles.size();
  if (total == 0) return;
  stats_.particles = int(total);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  {
    const gl::WorkScope timed;
    const std::size_t bytes = total * sizeof(ParticleInstance);
    // Both lists share one buffer, alpha-blended first and additive right behind, so room is made
    // for the two together. Reallocating drops what was there, so it must come before both writes.
    if (bytes > particleCapacity_) {
      particleCapacity_ = bytes * 2;
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity_), nullptr, GL_STREAM_DRAW);
    }
    // Alpha-blended ones first (smoke, shards), glowing additive ones on top.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(scene.alphaParticles.size() * sizeof(ParticleInstance)),
                    scene.alphaParticles.data());
    glBufferSubData(GL_ARRAY_BUFFER, GLsizeiptr(scene.alphaParticles.size() * sizeof(ParticleInstance)),
                    GLsizeiptr(scene.additiveParticles.size() * sizeof(ParticleInstance)),
                    scene.additiveParticles.data());
  }
  ShaderProgram& particles = passProgram(kParticleProgram);
  particles.use();
  // This program was bound without going through litFor(), so the next lit draw must not take its
  // own for still bound.
  current_ = nullptr;
  const SkyMaterial& sky = scene.sky ? *scene.sky : defaultSky_;
  setSkyUniforms(particles, sky, scene.time, scene.environment.exposure);
  particles.set("uViewProj", viewProj);
  const Quat r = scene.camera.rotation;
  particles.set("uCamRight", r * Vec3(1, 0, 0));
  particles.set("uCamUp", r * Vec3(0, 1, 0));
  particles.set("uCamForward", r * Vec3(0, 0, 1));
  glEnable(GL_BLEND);
  // Particles are still tested against the scene's depth but write none, so they do not cut holes
  // in one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao_);
  const auto draw = [&](std::size_t first, std::size_t count) {
    if (!count) return;
    // Moves the start of the instance attributes to the first particle of the list, in place of a
    // base instance argument. It needs particleVbo_ still bound from the top of the pass.
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                            reinterpret_cast<void*>(first * sizeof(ParticleInstance) + sizeof(Vec4) * i));
    const gl::WorkScope drawing;
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
    ++stats_.drawCalls;
  };
  // The source colour is added unweighted, so it has to carry its alpha already; the alpha only
  // dims what lies behind.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw(0, scene.alphaParticles.size());
  // Nothing behind is dimmed here, and sums come out the same in any order, so additive particles
  // need no sorting.
  glBlendFunc(GL_ONE, GL_ONE);
  draw(scene.alphaParticles.size(), scene.additiveParticles.size());
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::render(const RenderScene& scene, int width, int height, const OverlayList* overlays) {
  passTimer_.begin();
  const double started = threadCpuMs(), glStarted = gl::workMs();
  stats_ = RendererStats{};
  stats_.samples = samples_;
  // A side of 0 would divide by zero in the aspect ratio and ask for an empty target.
  width = std::max(1, width);
  height = std::max(1, height);
  ensureTargets(width, height);
  stats_.sceneWidth = sceneWidth_;
  stats_.sceneHeight = sceneHeight_;
  // Taken from the full size and not from the scaled target, whose rounded sides could shift the
  // ratio slightly.
  const float aspect = float(width) / float(height);
  const Mat4 view = scene.camera.view();
  const Mat4 proj = scene.camera.projection(aspect);
  const Mat4 viewProj = proj * view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear leaves the depth buffer alone while depth writes are off, so they have to be on before
  // the clears below.
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The scissor box also cuts clears and blits, so one left over from earlier drawing would spoil
  // them.
  glDisable(GL_SCISSOR_TEST);

  // The 2D layer is recorded first: when an opaque shape covers the whole frame (a fade
  // at its height, a full-screen menu) the 3D scene would not show, and is not drawn.
  // One canvas and its layouts are kept across frames: no buffers grown and no text
  // laid out again while the UI stays the same.
  const double recordStarted = threadCpuMs(), recordGlStarted = gl::workMs();
  Canvas2D& canvas = canvas2d_;
  canvas.reset(float(width), float(height));
  if (overlays) overlays->drawAll(canvas, width, height);
  // Recorded last so that it lies over the overlays too.
  if (scene.fade.a > 0.0f) canvas.fillRect({0, 0, float(width), float(height)}, scene.fade);
  // Keeps the recording's CPU and GL time apart from the scene's; finishFrame() moves both over to
  // the UI's share.
  const double recordGlMs = gl::workMs() - recordGlStarted, recordMs = threadCpuMs() - recordStarted - recordGlMs;
  const bool shadows = scene.hasCamera && scene.hasLight && scene.light.shadows;
  ShadowFit shadowFit;
  if (shadows)
    shadowFit = fitShadowMatrix(scene.camera, aspect, scene.light.direction, scene.light.shadowDistance, shadowSize_);
  // This one step makes every lit program's frame uniforms stale, so it has to come before the
  // first litFor() of the frame.
  ++frameNumber_;
  current_ = nullptr;
  // Holds a pointer to the caller's scene, so it is good only while this call runs.
  frame_ = FrameContext{&scene, viewProj, shadowFit.lightViewProj, shadows};
  pickLocalShading(scene, ViewFrustum(viewProj));
  if (canvas.coversEverything()) {
    buildFramePrograms(scene, canvas, false);
    // Samples drawn at full size take the 2D layer too, and resolve after it.
    if (samples_ > 1 && !separateScene_) ensureSceneTargets();
    if (scene.hasCamera) {  // a coming level's programs get ready under the cover too
      ensureSceneTargets();
      glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFbo_ : separateScene_ ? sceneFbo_ : frameFbo_);
      glViewport(0, 0, sceneWidth_, sceneHeight_);
      warmUpStep();
    }
    // The counter is already 1 during the first frame, so that frame is spared the work done
    // ahead.
    if (frameNumber_ > 1) prepareAhead();
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 && !separateScene_ ? msaaFbo_ : frameFbo_);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    {
      const gl::WorkScope timed;
      glClear(GL_COLOR_BUFFER_BIT);
    }
    passTimer_.mark("covered");
    finishFrame(canvas, width, height, scene, started, glStarted, recordMs, recordGlMs);
    return;
  }

  ensureSceneTargets();
  // Four samples draw into the multisampled target at any scale; one sample at a scale of 0.75
  // uses the scene target; full size without smoothing uses the frame image, which ensureTargets()
  // makes in that case.
  const GLuint target = samples_ > 1 ? msaaFbo_ : separateScene_ ? sceneFbo_ : frameFbo_;
  // Has to precede the shadow pass, because the casters are collected here, and it needs the
  // matrices already stored in frame_.
  buildGroups(scene);
  buildFramePrograms(scene, canvas, true);
  passTimer_.mark("prepare");
  if (shadows) shadowPass(shadowFit);
  passTimer_.mark("shadow");

  // Cutting the view down to its rotation leaves the camera at the origin, so a screen point turns
  // back into a direction and the sky does not shift as the camera moves.
  const Mat4 invViewRotProj = glm::inverse(proj * Mat4(glm::mat3(view)));
  const bool skyCached = scene.hasCamera && scene.camera.clearToSky && updateSkyCache(scene, invViewRotProj);
  stats_.skyFromCache = skyCached;
  if (skyCached) {
    copyColor(skyCacheFbo_, target, sceneWidth_, sceneHeight_);  // the sky in place of the clear colour
    // The copy leaves separate read and draw framebuffers bound, so the target is bound again for
    // both.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    // The stencil too, though nothing reads it: depth and stencil share their words,
    // and clearing both is a plain fill where depth alone keeps every stencil byte.
    const gl::WorkScope timed;
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    const Color clear = scene.camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    const gl::WorkScope timed;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  passTimer_.mark("sky");
  current_ = nullptr;
  if (scene.hasCamera) {
    drawGroups(opaque_);
    warmUpStep();
    passTimer_.mark("opaque");
    // Comes before the glass, which has to blend over a finished sky.
    if (scene.camera.clearToSky && !skyCached) skyPass(scene, invViewRotProj);
    if (skyCached) skyCacheBand(scene, invViewRotProj);
    passTimer_.mark("sky");
    current_ = nullptr;
    if (!transparent_.empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // A pane writes no depth, so it cannot hide particles or other glass drawn after it; opaque
      // surfaces still hide it.
      glDepthMask(GL_FALSE);
      drawGroups(transparent_);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    passTimer_.mark("glass");
    particlePass(scene, viewProj);
    passTimer_.mark("particles");
  }

  // The scene has to reach the full-size frame before the 2D layer is drawn, so text and menus
  // keep the window's resolution at any render scale.
  if (separateScene_) finishScene(width, height);
  finishFrame(canvas, width, height, scene, started, glStarted, recordMs, recordGlMs);
}

void Renderer::finishFrame(const Canvas2D& canvas, int width, int height, const RenderScene& scene, double started,
                           double glStarted, double recordMs, double recordGlMs) {
  const double uiStarted = threadCpuMs(), uiGlStarted = gl::workMs();
  // The 2D layer's recording, done before the scene, counts as the UI's work.
  stats_.submitGlMs = uiGlStarted - glStarted - recordGlMs;
  // Example: 10 ms of CPU since the start, with 2 ms of recording, 1 ms of recording GL and 4 ms
  // of GL in all. The scene's GL is 4 - 1 = 3, which leaves 10 - 2 - 1 - 3 = 4 for submitting.
  stats_.submitMs = uiStarted - started - recordMs - recordGlMs - stats_.submitGlMs;
  canvasPass(canvas, width, height, scene);
  textLayouts_.endFrame();
  releaseCompilerWhenQuiet();
  passTimer_.mark("ui");

  if (samples_ > 1 && !separateScene_) copyColor(msaaFbo_, resolveFbo_, width, height);
  passTimer_.mark("resolve");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Set only here, once the image is complete; present() and readPixels() both wait for it.
  haveFrame_ = true;
  stats_.uiGlMs = gl::workMs() - uiGlStarted + recordGlMs;
  stats_.uiMs = threadCpuMs() - uiStarted - (gl::workMs() - uiGlStarted) + recordMs;
}

void Renderer::copyColor(GLuint from, GLuint to, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const gl::WorkScope timed;
  // Source and destination have the same size because a blit that resolves samples may not scale.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Renderer::present(int windowWidth, int windowHeight) {
  if (!haveFrame_ || frameFbo_ == 0) return;  // drawn in the window already
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The window can have another size than the frame, for example a 1280x720 image shown in
  // 1920x1080; only then is it filtered.
  const bool sameSize = windowWidth == width_ && windowHeight == height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);  // a plain copy when nothing is scaled
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  if (!haveFrame_) return false;
  width = width_;
  height = height_;
  rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque; glass leaves alpha < 1
  // GL rows start at the bottom; images start at the top.
  const std::size_t row = std::size_t(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows in pairs from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the
  // middle row stays in place.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba.data() + std::size_t(y) * row;
    std::uint8_t* b = rgba.data() + std::size_t(height - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  return true;
}

}  // namespace gr
