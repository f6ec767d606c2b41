// game_runner.h -- builds the engine from the options and runs it to the end.
#pragma once

#include <memory>

#include "command_line.h"
#include "modules.h"

namespace gr {
class Engine;
class PrefsStore;
class SdlWindow;
}  // namespace gr

namespace gr::app {

int run(const Options& options);

class LevelReport;
class FrameStats;
// Shared with replay playback: the services, subsystems and scene list of an engine
// (0, or the exit code), and the screenshot and report a run ends with (0, or 1).
// With a prepared window, the engine draws into that open window.
int prepareEngine(Engine& engine, const Options& o, PrefsStore& prefs, Prepared prepared = {});
int writeRunOutputs(const Options& o, Engine& engine, const LevelReport* report, const FrameStats& stats);

}  // namespace gr::app
