// sdl_event_translator.cpp -- SDL event -> PlatformEvent tables and translation.
#include "platform/render/sdl_event_translator.h"

#include <SDL.h>

#include <cmath>
#include <utility>

namespace gr {

namespace {

// Turns one SDL event at a time into at most one PlatformEvent, appended to the caller's list;
// events with no match add nothing. The translate method picks the case and scales positions,
// while two tables and two key ranges give keys and buttons their engine names. State lives
// between calls: the last mouse position, which a wheel event borrows, the last reported value of
// each stick axis, and the open controllers. A controller is opened here when its added event
// arrives, so events must be passed on in SDL's order.
constexpr float kStickDeadZone = 0.08f;  // below this a resting stick reads exactly 0

// Searched before the letter and digit ranges. Left and right Shift or Ctrl share a name, as do
// both Enter keys, so a listener cannot tell the two sides apart.
const std::pair<SDL_Keycode, const char*> kKeyNames[] = {
    {SDLK_LEFT, "Left"},   {SDLK_RIGHT, "Right"},         {SDLK_UP, "Up"},         {SDLK_DOWN, "Down"},
    {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"},       {SDLK_RETURN, "Return"}, {SDLK_KP_ENTER, "Return"},
    {SDLK_TAB, "Tab"},     {SDLK_BACKSPACE, "Backspace"}, {SDLK_LSHIFT, "Shift"},  {SDLK_RSHIFT, "Shift"},
    {SDLK_LCTRL, "Ctrl"},  {SDLK_RCTRL, "Ctrl"},          {SDLK_AC_BACK, "Back"},  {SDLK_F11, "F11"},
};

const std::pair<SDL_GameControllerButton, const char*> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DPadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DPadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DPadRight"},
};

PlatformEvent pointer(PlatformEvent::Kind kind, int id, float x, float y) {
  PlatformEvent e;
  e.kind = kind;
  e.id = id;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace

// Closing a pad needs SDL still running, so the window destroys this object before it shuts its
// SDL subsystems down.
SdlEventTranslator::~SdlEventTranslator() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

std::string SdlEventTranslator::keyName(int sdlKeycode) {
  for (const auto& [code, name] : kKeyNames)
    if (code == sdlKeycode) return name;
  // SDL letter keycodes are the lower-case ASCII codes: SDLK_c is 2 past SDLK_a and gives "C".
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return std::string(1, char('A' + (sdlKeycode - SDLK_a)));
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return std::string(1, char('0' + (sdlKeycode - SDLK_0)));
  // The name is copied into the returned string, since SDL may reuse its buffer at the next call;
  // a key SDL has no name for gives an empty string.
  return SDL_GetKeyName(sdlKeycode);
}

std::string SdlEventTranslator::padButtonName(int sdlButton) {
  for (const auto& [code, name] : kPadButtons)
    if (code == sdlButton) return name;
  // An empty name makes translate drop the event.
  return {};
}

// The axis indexes lastAxis_, so it must be 0 or 1.
void SdlEventTranslator::padAxis(int axis, int rawValue, std::vector<PlatformEvent>& out) {
  // SDL's range is -32768 to 32767, so full left would give -1.00003 without the clamp.
  float v = std::fmax(-1.0f, float(rawValue) / 32767.0f);
  // A raw 2621 (0.07999) becomes 0, while 2622 (0.08002) passes unscaled, so the value steps from
  // 0 straight to about 0.08.
  if (std::fabs(v) < kStickDeadZone) v = 0.0f;
  if (v == lastAxis_[axis]) return;  // the stick jitters at rest: report changes only
  lastAxis_[axis] = v;
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::PadAxis;
  e.axis = axis;
  e.value = v;
  out.push_back(e);
}

void SdlEventTranslator::translate(const SDL_Event& ev, const PointerScale& s, std::vector<PlatformEvent>& out) {
  using K = PlatformEvent::Kind;
  // Window units to pixels: an 800-wide window with a 1600-wide drawable gives 2, so x = 100
  // becomes 200. The floor of 1 avoids dividing by zero.
  const float sx = s.drawableWidth / std::fmax(1.0f, s.windowWidth);
  const float sy = s.drawableHeight / std::fmax(1.0f, s.windowHeight);
  switch (ev.type) {
    case SDL_QUIT:
      out.push_back(PlatformEvent{.kind = K::Quit});
      break;
    case SDL_APP_WILLENTERBACKGROUND: {
      PlatformEvent e;
      e.kind = K::FocusLost;
      out.push_back(e);
      break;
    }
    case SDL_APP_DIDENTERFOREGROUND: {
      PlatformEvent e;
      e.kind = K::FocusGained;
      out.push_back(e);
      break;
    }
    // Losing focus and being minimised each give their own FocusLost, so a receiver may see it
    // twice in a row; the same holds for FocusGained.
    case SDL_WINDOWEVENT: {
      PlatformEvent e;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        e.kind = K::FocusLost;
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
        e.kind = K::FocusGained;
      } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        e.kind = K::Resized;
        // The size reported is in drawable pixels, where SDL's own event data is in window units.
        e.x = s.drawableWidth;
        e.y = s.drawableHeight;
      } else {
        // Leaves the switch before the push, so other window events add nothing.
        break;
      }
      out.push_back(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      lastMouse_ = {float(ev.button.x) * sx, float(ev.button.y) * sy};
      out.push_back(pointer(ev.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, -1, float(ev.button.x) * sx,
                            float(ev.button.y) * sy));
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      lastMouse_ = {float(ev.motion.x) * sx, float(ev.motion.y) * sy};
      out.push_back(pointer(K::PointerMove, -1, lastMouse_.x, lastMouse_.y));
      break;
    case SDL_MOUSEWHEEL: {
      // A purely sideways scroll has y = 0 and is not reported.
      if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.y == 0) break;
      PlatformEvent e = pointer(K::Wheel, -1, lastMouse_.x, lastMouse_.y);
      // A flipped ("natural") wheel reports the opposite sign; negating it gives both settings the
      // same meaning.
      e.value = float(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
      out.push_back(e);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const K kind = ev.type == SDL_FINGERDOWN ? K::PointerDown
                     : ev.type == SDL_FINGERUP ? K::PointerUp
                                               : K::PointerMove;
      // Finger ids are 64-bit and arbitrary; the low bits tell fingers apart, never -1.
      const int id = int(ev.tfinger.fingerId & 0x3fffffff);
      // SDL gives finger positions as fractions of the window, 0 to 1, so they take the full
      // drawable size and not sx and sy.
      out.push_back(pointer(kind, id, ev.tfinger.x * s.drawableWidth, ev.tfinger.y * s.drawableHeight));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      PlatformEvent e;
      e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      e.key = keyName(ev.key.keysym.sym);
      e.repeat = ev.key.repeat != 0;
      out.push_back(e);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
        // On arrival cdevice.which is a device index, on removal an instance id; the map is keyed
        // by the instance id so that the removal finds its pad.
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id))
          SDL_GameControllerClose(pad);  // already open: SDL took a second reference
        else
          pads_[id] = pad;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(ev.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padAxis(0, ev.caxis.value, out);
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padAxis(1, ev.caxis.value, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PlatformEvent e;
      e.kind = ev.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp;
      e.button = padButtonName(ev.cbutton.button);
      if (!e.button.empty()) out.push_back(e);
      break;
    }
    default:
      break;
  }
}

}  // namespace gr
