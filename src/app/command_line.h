// command_line.h -- the game's command line: play options and the tool subcommands.
//
// The flags and subcommands are listed once, in README.md's "Command line" section, which
// is also the --help text and the man page's synopsis.
//
// Global flags may stand before or after a subcommand and its arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gr::app {

struct Options {
  std::string level;  // --level: a level name or position
  std::string scene;  // --scene: any scene by name or file path
  bool headless = false;
  long frames = -1;     // stop after this many frames (-1: no limit)
  double seconds = -1;  // stop after this much running time, paused or not (-1: no limit)
  bool autoplay = false;
  std::string autoplayRoute = "main";  // --autoplay ROUTE
  std::string out;                     // --out DIR (level plan)
  bool loop = false;                   // --loop: level after level with a route until stopped
  std::string report;
  std::string replay;        // --replay FILE: play a recorded run
  std::string recordRoute;   // --record-route FILE: write the played run as route steps
  double replaySpeed = 1.0;  // --speed: the replay's starting speed (0.5, 1, 2 or 4)
  std::string screenshot;
  std::string dataDir;
  std::string contentDir;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool mute = false;
  std::string ads = "normal";
  std::vector<std::string> subcommand;  // "prefs ...", "sound ..." or "level ..." with their arguments
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad command line returns nullopt and sets `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// The README's command-line section (generated at configure time) and the game's version.
const char* usage();
const char* version();

}  // namespace gr::app
