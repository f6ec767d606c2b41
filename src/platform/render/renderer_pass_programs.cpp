// renderer_pass_programs.cpp -- the fixed passes' and the 2D layer's programs, built
// when first drawn with, and what the 3D passes need made ahead on idle frames.
//
// A launch's first frame is a splash of the 2D layer alone: it builds the 2D programs it
// draws and nothing else. The frames after it that the 2D layer covers make, one a frame,
// the 3D passes' targets, the fixed passes' programs this quality draws and the 2D
// layer's other programs, so the first frame that shows a scene (the menu's) finds them
// ready. A launch straight into a level makes them all before the level's load is asked
// for (makeReadyNow), as start-up did before; one drawn without either builds each at
// its first use.
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"

namespace gr {

using namespace shaders;

namespace {
// A fixed program that does not compile is the driver's fault, never the content's: it
// is reported once and draws nothing.
void build(std::unique_ptr<ShaderProgram>& slot, const std::string& name, const std::vector<const char*>& vertex,
           const std::vector<const char*>& fragment) {
  slot = std::make_unique<ShaderProgram>();
  if (const std::string e = slot->build(name, vertex, fragment); !e.empty()) {
    std::fprintf(stderr, "gemroll: renderer: %s\n", e.c_str());
    assert(false && "a fixed program does not compile");
  }
}
}  // namespace

ShaderProgram& Renderer::passProgram(PassProgram which) {
  std::unique_ptr<ShaderProgram>& slot = passPrograms_[which];
  if (slot) return *slot;
  struct Source {
    const char* name;
    std::vector<const char*> vertex, fragment;
  };
  const Source sources[kPassProgramCount] = {
      {"shadow", {kShaderHeader, kShadowVertex}, {kShaderHeader, kShadowFragment}},
      {"particles",
       {kShaderHeader, kParticleVertex},
       {kShaderHeader, kSkyUniforms, kCommonFunctions, kParticleFragment}},
      {"upscale", {kShaderHeader, kUpscaleVertex}, {kShaderHeader, kUpscaleFragment}},
      {"edge smoothing",
       {kShaderHeader, kUpscaleVertex},
       {kShaderHeader, "#define MARK_EDGES 0\n", kEdgeSmoothFragment}},
      {"edge marking", {kShaderHeader, kUpscaleVertex}, {kShaderHeader, "#define MARK_EDGES 1\n", kEdgeSmoothFragment}},
  };
  build(slot, sources[which].name, sources[which].vertex, sources[which].fragment);
  return *slot;
}

ShaderProgram& Renderer::canvasProgram(CanvasFill fill) {
  std::unique_ptr<ShaderProgram>& slot = canvas_[int(fill)];
  if (slot) return *slot;
  static const char* const kNames[kCanvasFillCount] = {"canvas/shapes", "canvas/images", "canvas/glyphs",
                                                       "canvas/gradients", "canvas/shadows"};
  const std::string defines =
      "#define MODE " + std::to_string(int(fill)) + "\n#define MAX_LAYERS " + std::to_string(kMaxShapeLayers) + "\n";
  build(slot, kNames[int(fill)], {kShaderHeader, defines.c_str(), kCanvasVertex},
        {kShaderHeader, defines.c_str(), kCanvasFragment});
  return *slot;
}

bool Renderer::drawsPass(PassProgram which) const {
  switch (which) {
    case kUpscaleProgram:
      return scaled_;
    case kEdgeSmoothProgram:
      return smoothing_;
    case kEdgeMarkProgram:  // scaled, the smoothing blends only marked pixels
      return smoothing_ && scaled_ && !smoothEveryPixel_;
    default:
      return true;
  }
}

bool Renderer::readyAhead() const {
  if (width_ == 0 || !sceneTargetsMade_ || !lit_[0]) return false;
  for (int p = 0; p < kPassProgramCount; ++p)
    if (drawsPass(PassProgram(p)) && !passPrograms_[p]) return false;
  for (const auto& p : canvas_)
    if (!p) return false;
  return true;
}

void Renderer::prepareAhead() {
  if (!sceneTargetsMade_) {
    ensureSceneTargets();
    return;
  }
  for (int p = 0; p < kPassProgramCount; ++p)
    if (drawsPass(PassProgram(p)) && !passPrograms_[p]) {
      passProgram(PassProgram(p));
      return;
    }
  // The 2D layer's, all in one step (each is small): the menus and a level's HUD draw
  // every kind sooner or later, and one first built then would grow the compiler's
  // tables again in the middle of play.
  bool built = false;
  for (int fill = 0; fill < kCanvasFillCount; ++fill)
    if (!canvas_[fill]) {
      canvasProgram(CanvasFill(fill));
      built = true;
    }
  if (built) return;
  // The plain lit program: every scene draws it.
  if (!lit_[0]) builtLitVariant(0);
}

void Renderer::makeReadyNow(int width, int height) {
  ensureTargets(std::max(1, width), std::max(1, height));
  while (!readyAhead()) prepareAhead();
}

}  // namespace gr
