// focus_pause.h -- when the game goes to the background or loses the window focus, a
// running level pauses the way the pause button pauses it (the pause menu opens over
// it), and the preferences store is written out.
//
// Invariants: it opens the pause menu only where the pause button could (a ball in
// play, input not locked, no level change under way, no pause menu open yet); the
// store is written out at every focus loss, in menus too.
#pragma once

#include "platform/core/subsystem.h"

namespace game {

class FocusPause : public gr::Subsystem {
 public:
  void handleEvent(gr::Engine& engine, const gr::PlatformEvent& event) override;

  // Opens the pause menu when the pause button could; true when it did.
  static bool pauseLevel(gr::Engine& engine);
};

}  // namespace game
