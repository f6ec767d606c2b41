// replay_playback.h -- `gemroll --replay FILE`: a recorded run played again.
//
// In a window it plays at the recorded pace with the level's HUD; Space or P pauses,
// 1/2/3/4 choose 0.5x/1x/2x/4x, R restarts, Escape quits. With --headless it re-simulates
// the run at full speed, and --report writes the report the recorded run wrote. Either
// way the run starts from the settings it was recorded with, in a store of its own: a
// replay never changes the player's progress. A file this game cannot play is refused
// (exit 2) with a message naming it and the cause.
#pragma once

#include <string>

#include "command_line.h"

namespace gr::app {

int runReplay(const Options& options, const std::string& contentDir);

}  // namespace gr::app
