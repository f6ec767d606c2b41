// renderer_programs.cpp -- when the GLSL compiler's memory is given back.
//
// The driver's GLSL compiler keeps its built-in functions (6.6 MiB of heap on Mesa)
// from the first compile until glReleaseShaderCompiler, and builds them again (about
// 2 ms) at the next compile. A scene's first frame used to compile a program, draw
// with it (where the driver compiles its code for the draw's state), compile the next,
// and so on, holding the compiler's tables and the draws' code at once. Every program
// a frame draws is now built first and the compiler released before the draws, whose
// code then takes the heap the compiler gave back. Programs built one a frame (warm-ups
// during a fade) release it only once a second of frames has built nothing more, so
// a load rebuilds the compiler's tables once, and idle frames release nothing.
// A drawn scene's programs are built for every material it holds, in view or not: one
// first built when it came into view (a level's goal, far along its course) would grow
// the compiler's tables again in the middle of play, and stall that frame.
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

namespace {
constexpr int kQuietFrames = 60;
}

void Renderer::buildFramePrograms(const RenderScene& scene, const Canvas2D& canvas, bool drawsScene) {
  const std::uint64_t before = ShaderProgram::programsBuilt();
  if (drawsScene && scene.hasCamera) {
    for (const DrawItem& d : scene.items)
      if (drawable(d)) litSet_[builtLitVariant(litVariant(*d.material))] = sceneSet_;  // this set's, drawn or not
    // Drawn whole on the frames the cached sky is not valid for; built ahead either way.
    const SkyMaterial& sky = scene.sky ? *scene.sky : defaultSky_;
    if (scene.camera.clearToSky && !sky_[skyLayers(sky)]) skyFor(sky);
    if (frame_.shadows) passProgram(kShadowProgram);
    if (!scene.additiveParticles.empty() || !scene.alphaParticles.empty()) passProgram(kParticleProgram);
  }
  for (const CanvasCommand& c : canvas.commands())
    if (c.kind == CanvasCommand::Kind::Mesh && c.material)
      builtLitVariant(litVariant(*c.material));
    else
      canvasProgram(c.fill);
  const bool built = ShaderProgram::programsBuilt() != before;
  // The full-size chain's programs come with the others; built alone (by a frame with
  // nothing in it while a scene loads) they wait for the quiet release, as warm-ups do.
  if (drawsScene)
    for (const PassProgram p : {kEdgeSmoothProgram, kEdgeMarkProgram, kUpscaleProgram})
      if (drawsPass(p)) passProgram(p);
  if (built) releaseCompilerNow();
}

void Renderer::releaseCompilerNow() {
  const std::uint64_t built = ShaderProgram::programsBuilt();
  if (built == builtAtCompilerRelease_ || warmUpsPending() != 0) return;
  ShaderProgram::releaseCompiler();
  builtAtCompilerRelease_ = built;
}

void Renderer::releaseCompilerWhenQuiet() {
  const std::uint64_t built = ShaderProgram::programsBuilt();
  framesWithoutBuilds_ = built == builtAtLastFrame_ ? framesWithoutBuilds_ + 1 : 0;
  builtAtLastFrame_ = built;
  if (framesWithoutBuilds_ >= kQuietFrames) releaseCompilerNow();
}

}  // namespace gr
