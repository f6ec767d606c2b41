// sdl_window.h -- the SDL2 window and its OpenGL ES 3.0 context.
//
// One window per process. The GL context is current on the creating thread for the
// window's whole life; every GL call of the renderer happens while a SdlWindow is open.
// With SDL_VIDEODRIVER=offscreen the window renders through EGL without a display; on
// X11 the context comes through GLX when the driver offers GLES there (a cheaper present).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/platform_event.h"
#include "platform/render/window_config.h"

struct SDL_Window;

namespace gr {

class SdlEventTranslator;

class SdlWindow {
 public:
  // Opens the window and a GLES 3.0 context; on failure returns nothing and sets `error`.
  static std::unique_ptr<SdlWindow> open(const WindowConfig& config, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Drains SDL's queue into engine events (pointer, keys, pads, focus, resize, quit).
  void pollEvents(std::vector<PlatformEvent>& out);
  void swap();

  int drawableWidth() const;
  int drawableHeight() const;
  int windowWidth() const;
  int windowHeight() const;
  void setFullscreen(bool fullscreen);
  std::string glRenderer() const;  // GL_RENDERER and GL_VERSION, for reports
  // True when the drawn image stays readable after the swap (an off-screen surface,
  // which the swap leaves alone); a visible window's image is gone once swapped.
  bool keepsImageThroughSwap() const;

  // What opening took, in wall milliseconds, step by step: SDL's video (the display
  // connection, input methods), the GL library (on a software rasteriser the driver and
  // its compiler load and initialise here), the window, the context.
  struct OpeningSteps {
    double videoMs = 0.0, libraryMs = 0.0, windowMs = 0.0, contextMs = 0.0;
  };
  const OpeningSteps& openingSteps() const { return steps_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool libraryLoaded_ = false;
  OpeningSteps steps_;
  std::unique_ptr<SdlEventTranslator> events_;
};

}  // namespace gr
