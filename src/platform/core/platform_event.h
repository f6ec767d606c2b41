// platform_event.h -- what the window backend reports each frame, in engine terms.
//
// The SDL backend (render/) translates its events into these; the headless runner
// and tests inject them directly. Input and UI consume them. Pointer positions are
// in window pixels with (0,0) at the top-left; `id` tells fingers apart (the mouse
// is id -1).
#pragma once

#include <string>

namespace gr {

struct PlatformEvent {
  enum class Kind {
    None,         // not set: every consumer passes it over (so a forgotten kind never quits)
    PointerDown,  // a finger touched or the left mouse button went down
    PointerMove,
    PointerUp,
    Wheel,    // the mouse wheel turned: x, y where the mouse is; value > 0 scrolls up
    KeyDown,  // `key` holds SDL-style key names: "Left", "A", "Space", "Escape", "P"...
    KeyUp,
    PadAxis,        // `axis` 0 = left stick x, 1 = left stick y (down positive); value -1..1
    PadButtonDown,  // `button`: "A", "B", "X", "Y", "Start", "Back", "DPadUp"...
    PadButtonUp,
    FocusLost,  // window lost focus or the app went to the background
    FocusGained,
    Resized,  // x, y hold the new drawable size in pixels
    Quit,
  };
  Kind kind = Kind::None;
  int id = -1;
  float x = 0.0f;
  float y = 0.0f;
  std::string key = {};
  std::string button = {};
  int axis = 0;
  float value = 0.0f;
  bool repeat = false;
};

}  // namespace gr
