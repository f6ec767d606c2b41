// modules.h -- every engine and game folder the game is made of: their component
// registrations and their subsystems, in frame order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "command_line.h"

namespace gr {
class Engine;
class SdlWindow;
}  // namespace gr

namespace gr::app {

void registerAllComponents();
// Adds the subsystems in the order their frame hooks must run. 0, or the exit code
// (with a message on stderr) when a required one cannot start: 2 when its content is
// bad, 1 when the machine lacks what it needs. With `window`, the engine draws into that
// open window instead of opening its own.
int addSubsystems(Engine& engine, const Options& options, std::shared_ptr<SdlWindow> window = {});
// `gemroll sound ...`: the words after "sound".
int runSoundSubcommand(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace gr::app
