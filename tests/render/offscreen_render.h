// offscreen_render.h -- the engine of the GL picture tests: a hidden window through
// SDL's offscreen video driver (EGL on llvmpipe, no display needed, unless
// SDL_VIDEODRIVER says otherwise) with the render subsystem in a pinned quality.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_subsystem.h"

namespace gr::test {

// Replaces `engine` (one window at a time) by one with a width x height window; the
// render subsystem, or null with `error` set.
inline RenderSubsystem* openOffscreenRender(std::unique_ptr<Engine>& engine, int width, int height,
                                            RenderQuality quality, float renderScale, std::string& error) {
  engine.reset();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  registerRenderComponents();
  engine = std::make_unique<Engine>(EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
  RenderConfig config;
  config.window.width = width;
  config.window.height = height;
  config.window.hidden = true;
  config.window.vsync = false;
  config.contentDir = GEMROLL_CONTENT_DIR;
  config.quality = quality;
  config.renderScale = renderScale;
  auto render = RenderSubsystem::create(config, error);
  if (!render) return nullptr;
  RenderSubsystem* subsystem = render.get();
  engine->addSubsystem(std::move(render));
  return subsystem;
}

}  // namespace gr::test
