// render_bench.cpp -- frame cost of the renderer at 1280x720: the render test scene
// and a level-sized field of 500 blocks, each in high and low quality (the argument:
// 0 high, 1 low; low is what a software rasteriser gets by default). Run with
// SDL_VIDEODRIVER=offscreen (EGL) or on a display. "Time" is wall time per frame
// (the GPU included, it is waited for); "CPU" is the main thread's share; fps is
// frames per wall second; scale is the 3D pass's share of the width.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"

namespace gr {
namespace {

struct Rig {
  std::unique_ptr<Engine> engine;
  RenderSubsystem* render = nullptr;
  std::string error;

  explicit Rig(RenderQuality quality) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    registerRenderComponents();
    engine = std::make_unique<Engine>(EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
    RenderConfig c;
    c.window.width = 1280;
    c.window.height = 720;
    c.window.hidden = true;
    c.window.vsync = false;
    if (const char* m = std::getenv("GEMROLL_MSAA")) c.window.msaaSamples = std::atoi(m);
    if (const char* m = std::getenv("GEMROLL_SHADOW")) c.shadowMapSize = std::atoi(m);
    c.contentDir = GEMROLL_CONTENT_DIR;
    c.quality = quality;
    auto r = RenderSubsystem::create(c, error);
    if (!r) return;
    render = r.get();
    engine->addSubsystem(std::move(r));
  }
};

void runFrames(benchmark::State& state, Rig& rig) {
  for (int i = 0; i < 10; ++i) rig.engine->runFrame(1.0 / 60.0);  // warm-up: shaders, atlases, first uploads
  for (auto _ : state) {
    rig.engine->runFrame(1.0 / 60.0);
    rig.render->renderer()->finish();
  }
  const RendererStats& s = rig.render->renderer()->stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["particles"] = s.particles;
  state.counters["triangles"] = s.triangles;
  state.counters["msaa"] = s.samples;
  state.counters["scale"] = double(s.sceneWidth) / double(rig.render->width());
  state.SetLabel(rig.render->glRenderer());
}

RenderQuality qualityArg(const benchmark::State& state) {
  return state.range(0) == 1 ? RenderQuality::Low : RenderQuality::High;
}

void BM_RenderTestScene(benchmark::State& state) {
  Rig rig(qualityArg(state));
  if (!rig.render) return state.SkipWithError(rig.error.c_str());
  if (Result r = rig.engine->scenes().loadScene("Render Test"); !r) return state.SkipWithError(r.message().c_str());
  runFrames(state, rig);
}
BENCHMARK(BM_RenderTestScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 25 x 20 field of blocks in five materials in place of the still life, seen from
// the game's own camera height and tilt.
bool buildBlockField(Rig& rig, benchmark::State& state) {
  if (!rig.render) {
    state.SkipWithError(rig.error.c_str());
    return false;
  }
  Engine& e = *rig.engine;
  if (Result r = e.scenes().loadScene("Render Test"); !r) {
    state.SkipWithError(r.message().c_str());
    return false;
  }
  for (const char* name : {"Stone Pillar", "Stone Block", "TNT", "TNT 2", "Wood Crate", "Bricks", "Death Block",
                           "Tele Block", "Glass Block", "Soccer Ball", "Beach Ball", "Billiard Ball", "Matrix Ball",
                           "Blue Gem", "Gold Gem", "Goal", "Fireworks"})
    if (GameObject* o = e.find(name)) o->setActive(false);
  e.find("Floor")->transform().setLocalScale({40.0f, 0.5f, 34.0f});
  const char* materials[] = {"Stone", "Wood", "TNT", "Glass", "Bricks"};
  for (int i = 0; i < 500; ++i) {
    GameObject& b = e.createObject("Block " + std::to_string(i));
    b.transform().setPosition({float(i % 25) * 1.5f - 18.0f, 0.5f + float((i * 7) % 3), float(i / 25) * 1.5f - 14.0f});
    auto* r = b.addComponent<MeshRenderer>();
    r->setMesh(i % 7 == 0 ? "sphere" : "box");
    r->setMaterial(materials[i % 5]);
  }
  GameObject* cam = e.find("Main Camera");
  cam->transform().setPosition({0.0f, 22.0f, -4.0f});
  cam->transform().setEulerAngles({80.0f, 0.0f, 0.0f});
  cam->getComponent<Camera>()->fieldOfView = 60.0f;
  return true;
}

void BM_FiveHundredBlocks(benchmark::State& state) {
  Rig rig(qualityArg(state));
  if (!buildBlockField(rig, state)) return;
  runFrames(state, rig);
}
BENCHMARK(BM_FiveHundredBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine side alone: walking the renderers and particle systems into a frame's
// draw list, without GL (what a frame costs the main thread before the driver).
void BM_GatherFiveHundredBlocks(benchmark::State& state) {
  Rig rig(RenderQuality::High);
  if (!buildBlockField(rig, state)) return;
  rig.engine->runFrames(2);
  RenderScene scene;
  for (auto _ : state) {
    rig.render->gather(*rig.engine, scene);
    benchmark::DoNotOptimize(scene.items.data());
  }
  state.counters["items"] = double(scene.items.size());
}
BENCHMARK(BM_GatherFiveHundredBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
