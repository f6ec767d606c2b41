// sdl_window.cpp -- SDL2 window, GLES 3.0 context, event pump.
#include "platform/render/sdl_window.h"

#include <SDL.h>

#include "platform/core/frame_phases.h"
#include "platform/render/gl.h"
#include "platform/render/sdl_event_translator.h"

namespace gr {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, std::string& error) {
  if (config.width <= 0 || config.height <= 0) {
    error = "window: size must be positive, got " + std::to_string(config.width) + "x" + std::to_string(config.height);
    return nullptr;
  }
  // No EGL forced on X11: SDL makes the GLES context through GLX where the driver offers
  // GLES there (else it falls back to EGL by itself). Mesa's software path presents a
  // GLX window through shared memory, where EGL sends each frame's pixels down the X
  // socket (3-4 ms a frame at 1280x720 in a virtual X server, against 0.5).
  if (config.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // the environment variable still wins
  OpeningSteps steps;
  double since = wallMs();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("window: SDL video init failed: ") + SDL_GetError();
    return nullptr;
  }
  steps.videoMs = wallMs() - since;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth: only the last passes (2D, no depth test) draw straight into the window.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // Loaded ahead of the window (which would load it itself) only to time it apart;
  // after the attributes, which decide between GLX and EGL.
  since = wallMs();
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = std::string("window: cannot load the OpenGL library: ") + SDL_GetError();
    return nullptr;  // the destructor closes the video subsystem
  }
  w->libraryLoaded_ = true;
  steps.libraryMs = wallMs() - since;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;

  since = wallMs();
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
  if (!w->window_) {
    error = std::string("window: cannot create a window: ") + SDL_GetError();
    return nullptr;
  }
  steps.windowMs = wallMs() - since;
  since = wallMs();
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("window: cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  steps.contextMs = wallMs() - since;
  w->steps_ = steps;
  if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive, else plain
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  w->events_ = std::make_unique<SdlEventTranslator>();
  return w;
}

SdlWindow::~SdlWindow() {
  events_.reset();  // closes the game controllers while SDL is still up
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (libraryLoaded_) SDL_GL_UnloadLibrary();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::pollEvents(std::vector<PlatformEvent>& out) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    const PointerScale scale{float(windowWidth()), float(windowHeight()), float(drawableWidth()),
                             float(drawableHeight())};
    events_->translate(ev, scale, out);
  }
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

int SdlWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}
int SdlWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}
int SdlWindow::windowWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}
int SdlWindow::windowHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void SdlWindow::setFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::keepsImageThroughSwap() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == "offscreen";
}

std::string SdlWindow::glRenderer() const {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

}  // namespace gr
