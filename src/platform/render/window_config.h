// window_config.h -- how the game window is opened.
//
// Plain data filled from the command line by the app. Sizes are in window units;
// the drawable may be larger on high-DPI screens.
#pragma once

#include <string>

namespace gr {

struct WindowConfig {
  std::string title = "Gemroll";
  int width = 1280;  // landscape by default
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // off-screen runs (screenshots) keep the window out of sight
  // Render without any display (EGL off-screen), unless SDL_VIDEODRIVER names a driver.
  bool offscreen = false;
  int msaaSamples = 4;  // asked for; the renderer falls back to what the GPU offers
};

}  // namespace gr
