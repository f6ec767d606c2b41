// sdl_event_translator.h -- turns SDL events into engine PlatformEvents.
//
// Owns the open game controllers (opened on connect, closed on removal). Pointer
// positions come out in drawable pixels, the space the 2D layer draws in, so a touch
// lands on the widget drawn under it also on high-DPI screens. Mouse events that SDL
// synthesises from touches are dropped: each finger is reported once, by its own id.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/platform_event.h"

union SDL_Event;
struct _SDL_GameController;

namespace gr {

struct PointerScale {
  float windowWidth = 1.0f;  // window units
  float windowHeight = 1.0f;
  float drawableWidth = 1.0f;  // pixels
  float drawableHeight = 1.0f;
};

class SdlEventTranslator {
 public:
  SdlEventTranslator() = default;
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  void translate(const SDL_Event& event, const PointerScale& scale, std::vector<PlatformEvent>& out);

  // SDL key name -> engine key name ("Left", "A", "Space", "Escape", "Return"...).
  static std::string keyName(int sdlKeycode);
  static std::string padButtonName(int sdlButton);

 private:
  void padAxis(int axis, int rawValue, std::vector<PlatformEvent>& out);
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  float lastAxis_[2] = {0.0f, 0.0f};
  Vec2 lastMouse_{0.0f};  // drawable pixels: where a wheel turn points
};

}  // namespace gr
