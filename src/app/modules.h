// modules.h -- every engine and game folder the game is made of: their component
// registrations and their subsystems, in frame order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "command_line.h"

namespace gr {
class Engine;
class FontLibrary;
class SdlWindow;
struct RenderConfig;
namespace audio {
class ClipLibrary;
}
}  // namespace gr

namespace gr::app {

void registerAllComponents();
// What start-up made ahead for the subsystems; each missing part is made by them.
struct Prepared {
  std::shared_ptr<SdlWindow> window;  // drawn into instead of a window of the engine's own
  std::shared_ptr<FontLibrary> fonts;
  std::shared_ptr<audio::ClipLibrary> sounds;
};
// The renderer's settings from the options (the window's among them).
RenderConfig renderConfigFor(const Options& options, const std::string& contentDir, bool headless);
// Adds the subsystems in the order their frame hooks must run. 0, or the exit code
// (with a message on stderr) when a required one cannot start: 2 when its content is
// bad, 1 when the machine lacks what it needs.
int addSubsystems(Engine& engine, const Options& options, Prepared prepared = {});
// `gemroll sound ...`: the words after "sound".
int runSoundSubcommand(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace gr::app
