// route_recording.h -- `--record-route FILE`: watches a played level run (keyboard, pad
// or the autoplay, all through the input registry) and writes it as an AutopilotRoute a
// designer can paste into the level's "Autopilot" object and tidy.
//
// Each frame, after the game has moved, it notes the ball's place, a press of "Jump",
// gems that vanished next to the ball, a jump of the ball's place that a teleport made,
// and the win. A restarted level (a fall, a death) starts the recording again.
#pragma once

#include <map>
#include <string>

#include "autopilot/route_recorder.h"
#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/core/subsystem.h"

namespace gr::app {

class RouteRecording : public Subsystem {
 public:
  struct Gem {
    Vec3 at{0.0f};
    bool gold = false;
  };
  void lateFrame(Engine& engine) override;
  void scenesReplaced(Engine& engine) override;

  // The route as a component entry: {"type": "AutopilotRoute", "route": "main" ("gold"
  // when the run took the gold gem), "comment": ..., "steps": [...]}.
  Result write(const std::string& path) const;

 private:
  game::RouteRecorder recorder_;
  std::string level_;
  bool begun_ = false;
  bool won_ = false;
  double startTime_ = 0.0, endTime_ = 0.0;
  Vec3 last_{0.0f};
  bool tookGoldGem_ = false;
  std::map<std::string, Gem> gems_;  // gems present last frame, by name
};

}  // namespace gr::app
