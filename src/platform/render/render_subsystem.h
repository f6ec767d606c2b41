// render_subsystem.h -- the renderer's place in the engine's frame loop.
//
// Owns the window (and with it the GL context and the SDL event pump), the GL
// renderer, the registry of visible render components, the scene environment (sky,
// ambient, fog, fade) and the overlay list the UI draws through. Headless, it opens
// no window and creates no GL at all, yet keeps the registry and the environment, so
// game code that sets skies or plays particles runs the same.
//
// Frame hooks: beginFrame pumps window events into the engine; lateFrame advances the
// particle effects; render gathers the scene and draws it; screenshots read the last
// drawn frame. A scene parsed ahead of its opening has its materials' programs warmed
// in the frames before it opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/subsystem.h"
#include "platform/render/overlay_list.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_settings.h"
#include "platform/render/window_config.h"

namespace gr {

class Engine;
class SdlWindow;
class Renderer;
class RenderAssets;
class FontLibrary;

struct RenderConfig {
  WindowConfig window;         // size, fullscreen, vsync
  bool headless = false;       // no window, no GL, nothing drawn
  std::string screenshotPath;  // set: render off-screen (no display needed) and save the last frame here
  int shadowMapSize = 2048;
  std::string contentDir;  // where materials/, skies/ and particles/ are
  // Auto: GEMROLL_QUALITY if set, else low on a software rasteriser, high on a GPU.
  RenderQuality quality = RenderQuality::Auto;
  // > 0: the 3D pass's share of the drawable, in place of the quality's own (and of
  // GEMROLL_RENDER_SCALE).
  float renderScale = 0.0f;
  // Set: draw into this open window instead of opening one. Engines may share a window
  // one at a time (a replay watched over a paused game); only one draws in a frame.
  std::shared_ptr<SdlWindow> sharedWindow = nullptr;
  // Set: the UI fonts, loaded ahead (on another thread while the window opened), in
  // place of a library of its own.
  std::shared_ptr<FontLibrary> fonts = nullptr;
};

class RenderSubsystem : public Subsystem {
 public:
  // Opens the window and the renderer unless headless; nothing and `error` on failure.
  static std::unique_ptr<RenderSubsystem> create(const RenderConfig& config, std::string& error);
  // Opens the window `config` asks for, as create() would, for start-up code that opens
  // it ahead (on the main thread) and passes it in as the shared window.
  static std::unique_ptr<SdlWindow> openWindow(const RenderConfig& config, std::string& error);
  ~RenderSubsystem() override;

  void beginFrame(Engine& engine) override;
  void lateFrame(Engine& engine) override;
  void render(Engine& engine) override;
  void scenesReplaced(Engine& engine) override;
  // Warms the programs of the materials the coming scene names (nothing headless).
  void scenePrepared(Engine& engine, const nlohmann::json& scene) override;

  RenderRegistry& registry() { return registry_; }
  RenderEnvironment& environment() { return environment_; }
  OverlayList& overlays() { return overlays_; }
  RenderAssets& assets() { return *assets_; }
  FontLibrary& fonts() { return *fonts_; }
  Renderer* renderer() { return renderer_.get(); }  // null when headless
  bool headless() const { return !window_; }
  // The window drawn into (null when headless), for another engine to share.
  std::shared_ptr<SdlWindow> window() const { return window_; }

  // The drawable size in pixels (the configured size when headless).
  int width() const;
  int height() const;
  std::string glRenderer() const;

  // What opening cost, in wall milliseconds (zero for what a headless run skips).
  struct OpeningCosts {
    double assetsMs = 0.0, windowMs = 0.0, rendererMs = 0.0;
  };
  const OpeningCosts& openingCosts() const { return opening_; }

  // Makes the 3D passes' targets and fixed programs now (nothing headless), for a launch
  // that opens a scene straight away: its load then pays only for the scene's own.
  void readyScenePasses();
  // Writes the last drawn frame as PNG.
  Result saveScreenshot(const std::string& path) const;
  // Fills `scene` with what the components show now (what render() draws).
  void gather(Engine& engine, RenderScene& scene);

 private:
  RenderSubsystem() = default;
  RenderConfig config_;
  std::shared_ptr<RenderAssets> assets_;
  std::shared_ptr<FontLibrary> fonts_;
  std::shared_ptr<SdlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  RenderRegistry registry_;
  RenderEnvironment environment_;
  OverlayList overlays_;
  RenderScene scene_;
  bool screenshotSaved_ = false;
  OpeningCosts opening_;
};

}  // namespace gr
