// render_subsystem.cpp -- window, renderer and scene gathering in the frame loop.
#include "platform/render/render_subsystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/font_library.h"
#include "platform/render/light.h"
#include "platform/render/local_shading.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_materials.h"
#include "platform/render/sdl_window.h"

namespace gr {

// Ties the GL renderer to the engine's frame. Start-up loads the assets and fonts, then opens the
// window, then builds the renderer on top of them; a headless run stops before the window, so the
// later methods test the window or renderer pointer first. In a frame, window events are pumped
// in, effects advance, and the registered components and the environment are flattened into one
// reused scene, which is drawn, presented and swapped. At shutdown a pending screenshot is read
// before the renderer goes, and the renderer goes before the window.
RenderRegistry* RenderRegistry::of(Engine& engine) {
  auto* s = engine.subsystem<RenderSubsystem>();
  return s ? &s->registry() : nullptr;
}

RenderEnvironment* RenderEnvironment::of(Engine& engine) {
  auto* s = engine.subsystem<RenderSubsystem>();
  return s ? &s->environment() : nullptr;
}

std::unique_ptr<RenderSubsystem> RenderSubsystem::create(const RenderConfig& config, std::string& error) {
  std::unique_ptr<RenderSubsystem> s(new RenderSubsystem());
  s->config_ = config;
  double since = wallMs();
  s->assets_ = RenderAssets::forContent(config.contentDir);
  s->opening_.assetsMs = wallMs() - since;
  // A content error ends start-up for a headless run too, before a window is opened.
  if (!s->assets_->error().empty()) {
    error = s->assets_->error();
    return nullptr;
  }
  s->fonts_ = config.fonts ? config.fonts : std::make_shared<FontLibrary>();
  if (config.headless) return s;
  since = wallMs();
  // A shared window stays open while another holder keeps its pointer; letting go of window_ drops
  // only this subsystem's hold on it.
  s->window_ = config.sharedWindow ? config.sharedWindow : std::shared_ptr<SdlWindow>(openWindow(config, error));
  if (!s->window_) return nullptr;
  s->opening_.windowMs = wallMs() - since;
  // The quality needs the GL renderer's name, so it is chosen once the context exists.
  const RenderQuality quality =
      resolveRenderQuality(config.quality, std::getenv("GEMROLL_QUALITY"), s->window_->glRenderer(), error);
  float scale = config.renderScale;
  // The variable counts only when the config gave no positive scale and the quality step reported
  // nothing. With 0.5 in the config, even an unreadable variable is ignored; after a quality
  // error, that first message is kept.
  if (const char* e = std::getenv("GEMROLL_RENDER_SCALE"); e && *e && scale <= 0.0f && error.empty()) {
    if (auto v = parseRenderScale(e))
      scale = *v;
    else
      error = std::string("render: GEMROLL_RENDER_SCALE must be a number from 0.25 to 1, not '") + e + "'";
  }
  if (!error.empty()) {
    s->window_.reset();
    return nullptr;
  }
  const int threads = rasteriserThreads(std::getenv("LP_NUM_THREADS"), std::thread::hardware_concurrency());
  const QualitySettings settings =
      qualitySettings(quality, config.window.msaaSamples, config.shadowMapSize, scale, threads);
  since = wallMs();
  s->renderer_ = Renderer::create(s->assets_->meshes, s->fonts_.get(), settings, error);
  if (!s->renderer_) {
    s->window_.reset();
    return nullptr;
  }
  s->opening_.rendererMs = wallMs() - since;
  // A screenshot reads the last frame after its swap, which only an off-screen window keeps.
  s->renderer_->keepFrameImage(!config.screenshotPath.empty() && !s->window_->keepsImageThroughSwap());
  return s;
}

std::unique_ptr<SdlWindow> RenderSubsystem::openWindow(const RenderConfig& config, std::string& error) {
  WindowConfig wc = config.window;
  // wc is a copy, so the caller's own window settings stay as they were.
  if (!config.screenshotPath.empty()) wc.hidden = wc.offscreen = true;
  return SdlWindow::open(wc, error);
}

RenderSubsystem::~RenderSubsystem() {
  // The last frame is known only at the end, so the configured screenshot is written here, while
  // the renderer still exists. A destructor has no result to return, so a failure goes to stderr.
  if (!config_.screenshotPath.empty() && !screenshotSaved_ && renderer_) {
    if (Result r = saveScreenshot(config_.screenshotPath); !r)
      std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
  }
  if (renderer_ && renderer_->passTimer().on())
    std::fprintf(stderr, "gemroll: pass times: %s\n", renderer_->passTimer().summary().c_str());
  renderer_.reset();  // GL objects go while the context is still current
  window_.reset();
}

int RenderSubsystem::width() const {
  return window_ ? window_->drawableWidth() : config_.window.width;
}
int RenderSubsystem::height() const {
  return window_ ? window_->drawableHeight() : config_.window.height;
}
std::string RenderSubsystem::glRenderer() const {
  return renderer_ ? renderer_->glRenderer() : "none (headless)";
}

void RenderSubsystem::beginFrame(Engine& engine) {
  if (!window_) return;
  std::vector<PlatformEvent> events;
  window_->pollEvents(events);
  for (auto& e : events) engine.pushEvent(std::move(e));
}

void RenderSubsystem::lateFrame(Engine& engine) {
  const Time& t = engine.time();
  // Copy: a finished effect never removes itself, but a hook might switch one off.
  const auto systems = registry_.particleSystems;
  // Effects on unscaled time keep their pace when game time is slowed or stopped.
  for (ParticleSystem* p : systems) p->simulate(p->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void RenderSubsystem::scenesReplaced(Engine& /*engine*/) {
  if (renderer_) renderer_->scenesReplaced();
}

void RenderSubsystem::gather(Engine& engine, RenderScene& scene) {
  // Empties the lists but keeps their storage. The camera and light structs are not reset, so when
  // a flag is false they still hold an older frame's values, and readers must test the flag first.
  scene.clear();
  if (Camera* cam = Camera::main(engine)) {
    scene.hasCamera = true;
    scene.camera = cam->view();
  }
  if (!registry_.lights.empty()) {
    scene.hasLight = true;
    // One light is drawn: the first in the registry's list.
    scene.light = registry_.lights.front()->view();
  }
  scene.sky = environment_.sky();
  scene.environment = environment_.lighting();
  // Multiplies the scene's copy and not the environment's own lighting, so the factor does not
  // build up from frame to frame: 1.2 times 0.5 gives 0.6 each time.
  scene.environment.exposure *= environment_.exposure;
  scene.fog = environment_.fog;
  scene.fade = environment_.fade;
  scene.time = float(engine.time().time);
  scene.items.reserve(registry_.renderers.size());
  // Renderers without a mesh or material are left out. An item holds the material by pointer, so
  // the material must live until the scene has been drawn.
  for (MeshRenderer* r : registry_.renderers)
    if (r->mesh.id != kNoMesh && r->material.material)
      scene.items.push_back({r->mesh.id, r->material.material, r->transform().worldMatrix(), r->castShadows});
  for (ParticleSystem* p : registry_.particleSystems) p->collect(scene.additiveParticles, scene.alphaParticles);
  for (ContactShadow* o : registry_.occluders) scene.occluders.push_back(o->view());
  for (GlowLight* g : registry_.glows) scene.glows.push_back(g->view());
}

void RenderSubsystem::render(Engine& engine) {
  if (!renderer_) return;
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (w <= 0 || h <= 0) return;  // minimised
  const double started = threadCpuMs();
  gather(engine, scene_);
  FramePhases& phases = engine.phases();
  phases.gather = threadCpuMs() - started;
  const double drawStarted = wallMs();
  // Taking the sky empties its slot, so it is warmed once. A minimised frame returns earlier and
  // leaves it waiting.
  if (const SkyMaterial* coming = environment_.takeComingSky()) renderer_->warmUpSky(*coming);
  renderer_->render(scene_, w, h, &overlays_);
  const RendererStats& stats = renderer_->stats();
  phases.submit = stats.submitMs;
  phases.ui = stats.uiMs;
  const double handoverCpu = threadCpuMs();
  renderer_->present(w, h);
  renderer_->passTimer().mark("present");
  window_->swap();
  renderer_->passTimer().mark("swap");
  // The copy into the window and the swap are GL calls too (on a software
  // rasteriser the swap copies the frame to the display on this thread).
  phases.gl = stats.submitGlMs + stats.uiGlMs + (threadCpuMs() - handoverCpu);
  // What drawing took beyond this thread's own CPU: waiting for the rasteriser (a
  // pass that reads the last one's image, the swap).
  phases.waitGpu = std::max(0.0, wallMs() - drawStarted - phases.submit - phases.ui - phases.gl);
}

void RenderSubsystem::scenePrepared(Engine& engine, const nlohmann::json& scene) {
  if (!renderer_) return;
  for (const Material* m : materialsNamedIn(scene, engine.templates(), assets_->materials)) renderer_->warmUp(*m);
}

void RenderSubsystem::readyScenePasses() {
  if (renderer_) renderer_->makeReadyNow(window_->drawableWidth(), window_->drawableHeight());
}

Result RenderSubsystem::saveScreenshot(const std::string& path) const {
  if (!renderer_) return Result::fail("screenshot: nothing is drawn in a headless run (" + path + ")");
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
  // Fails before the first frame and again after the targets change size, until a new frame is
  // finished.
  if (!renderer_->readPixels(pixels, w, h))
    return Result::fail("screenshot: no frame has been drawn yet (" + path + ")");
  if (auto e = writePng(path, w, h, pixels); !e.empty()) return Result::fail(e);
  // Saving to the configured path counts as the exit screenshot, so the destructor does not write
  // it again; a save to another path leaves that one due.
  if (path == config_.screenshotPath) const_cast<RenderSubsystem*>(this)->screenshotSaved_ = true;
  return Result::ok();
}

}  // namespace gr
