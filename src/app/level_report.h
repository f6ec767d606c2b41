// level_report.h -- watches one level run and writes what happened and what it cost
// (--report FILE.json): the level, whether it was completed with the awards scored,
// time, gems, gold gem, blocks broken, score, medal, the ball's last position, frames, CPU and wall time per
// frame with the frame's phases, the level's load (request to its first frame on
// screen), launch to the first frame, and peak memory; the falls and deaths, the ball's track (sampled kTrackInterval
// apart in game time) and, in an autoplay, the route and where it stalled; and where
// start-up's time went (the start-up timeline's phases, and launch to the main menu).
//
// A run ends when the awards screen has done its scoring, when the autoplay's route
// stalls, or when the level's silver time plus 30 seconds of real time have passed
// (reported as not completed).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

#include "frame_stats.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

namespace gr {
class Engine;
}

namespace gr::app {

class StartupTimeline;

class LevelReport {
 public:
  // `position`: watch only that level (-1: the first level that opens).
  explicit LevelReport(Engine& engine, int position = -1) : engine_(engine), expected_(position) {}

  // Call once per frame after the engine ran it.
  void afterFrame();
  bool finished() const { return finished_; }
  const std::vector<Vec3>& track() const { return track_; }
  bool completed() const { return completed_; }
  float levelTime() const { return time_; }
  static constexpr double kTrackInterval = 0.25;
  // With `startup`, its phases too.
  Result write(const std::string& path, const FrameStats& stats, const StartupTimeline* startup = nullptr) const;

 private:
  void begin();
  void watchBall();
  bool routeEnded();

  Engine& engine_;
  int expected_ = -1;
  bool begun_ = false;
  bool finished_ = false;
  bool completed_ = false;
  bool won_ = false;
  int framesSinceAwards_ = -1;
  std::string level_;
  int position_ = -1;
  double startTime_ = 0.0;
  double limit_ = 0.0;
  bool hadGoldKey_ = false;
  int gemsInLevel_ = 0;
  int breakablesAtStart_ = 0;
  // The last values seen while the level ran (a restart makes fresh components).
  float time_ = 0.0f;
  int gems_ = 0;
  bool goldGem_ = false;
  int blocksBroken_ = 0;
  int score_ = 0;
  std::string medal_;
  double loadMs_ = -1.0;  // not known yet
  int falls_ = 0;
  int deaths_ = 0;
  bool ballAlive_ = false;
  double nextSample_ = 0.0;
  int framesBegun_ = 0;
  std::vector<Vec3> track_;
  Vec3 ball_{0.0f};  // where the ball was last seen in the level
};

}  // namespace gr::app
