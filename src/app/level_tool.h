// level_tool.h -- `gemroll level check|plan NAME|POS|all`: the level designer's tools.
//
// Both open the levels the way the game does (a headless engine, the real scene list and
// content) and look at them after their first frames, when every piece has placed
// itself. `check` prints one line per fault and exits 2 when there is any, 0 when clean;
// `plan` draws a top-down picture of each level into --out DIR.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"

namespace gr {
class Engine;
class PrefsStore;
}  // namespace gr

namespace gr::app {

int runLevelTool(const Options& options, const std::string& contentDir);

// Positions named by NAME|POS|all (only built levels for "all"); empty with `error` set
// when the words name no level.
std::vector<int> levelsNamed(const std::string& what, Engine& engine, std::string& error);

// The file of the level at `position` ("" when the scene list has none).
std::string levelFile(Engine& engine, int position);

// An engine for the tools: the game's subsystems (headless or drawing off-screen), the
// scene list, and saved progress in memory only (a tool never touches the player's).
// Only one lives at a time: the game's components reach the engine made last.
struct ToolEngine {
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<Engine> engine;
};
std::optional<ToolEngine> openToolEngine(const Options& options, bool headless);

// Opens a level and runs its first frames; false with `error` when it cannot load.
bool openLevel(Engine& engine, int position, std::string& error);

// Every fault of the open level, one line each (without the file name).
std::vector<std::string> checkOpenLevel(Engine& engine, int position);

}  // namespace gr::app
