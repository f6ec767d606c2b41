// replay_playback.h -- a recorded run played again: `gemroll --replay FILE`, and the
// awards screen's "Watch replay" of the run just finished.
//
// In a window it plays at the recorded pace with the level's HUD and the replay bar
// (replay_controls.h: pause, 0.5x/1x/2x/4x, restart, back). With --headless it
// re-simulates the run at full speed, and --report writes the report the recorded run
// wrote. Either way the run starts from the settings it was recorded with, in a store of
// its own: a replay never changes the player's progress. A file this game cannot play is
// refused (exit 2) with a message naming it and the cause.
#pragma once

#include <memory>
#include <string>

#include "command_line.h"

namespace gr {
class SdlWindow;
struct Replay;
}  // namespace gr

namespace gr::app {

int runReplay(const Options& options, const std::string& contentDir);

// Plays `replay` in `window`, which a paused game lends and gets back as it was, until
// the player goes back or a moment after the run's end. Silent: the game's own sound
// goes on under it. Returns false with `error` when the run cannot be played here.
bool watchReplay(const Replay& replay, const Options& game, const std::string& contentDir,
                 std::shared_ptr<SdlWindow> window, std::string& error);

}  // namespace gr::app
