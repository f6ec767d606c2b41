// startup_timeline.h -- where the time goes from launch to the game's first frame,
// and on to the first frame of the main menu, the first screen that takes input.
//
// The start-up code marks the end of each of its phases; the frame loop hands every
// frame over. Phases are wall time since the process started, in the order marked;
// a phase covers the time since the mark before it. The start-up scenes' own waits
// (the splash durations) are read off their components, so the report can give the
// menu's time both with and without them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gr {
class Engine;
}

namespace gr::app {

class StartupTimeline {
 public:
  // Ends the phase running since the last mark (since launch for the first).
  void mark(const std::string& phase);
  // A part of the phase being timed, measured by its owner (shown under that phase).
  void part(const std::string& name, double ms) { parts_.emplace_back(name, ms); }
  // Once per frame, after the engine ran it.
  void afterFrame(Engine& engine);

  double firstFrameMs() const { return firstFrameMs_; }
  double menuFirstFrameMs() const { return menuFirstFrameMs_; }
  double menuWaitsMs() const { return waitsMs_; }
  nlohmann::json toJson() const;

 private:
  struct Phase {
    std::string name;
    double ms;
    std::vector<std::pair<std::string, double>> parts;
  };
  std::vector<Phase> phases_;
  std::vector<std::pair<std::string, double>> parts_;
  double lastMarkMs_ = 0.0;
  double firstFrameMs_ = -1.0, menuFirstFrameMs_ = -1.0;
  double waitsMs_ = 0.0;
  bool sawLogo_ = false, sawSplash_ = false;
};

}  // namespace gr::app
