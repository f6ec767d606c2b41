// run_recorder.h -- records every level run of a played session and keeps the completed
// ones (replay_files.h); gives each replacing scene load a fresh random seed.
//
// A run begins with the first frame after a replacing load that brought a ball, and is
// complete one frame after the awards screen appeared (when its scoring has run). A run
// left by a restart, a way home or a quit is dropped: only complete runs are stored.
// Menus are never recorded. A run of a level with a best replay shows that run's ghost
// (ghost_ball.h) unless the player turned ghosts off. The run that just completed the open
// level is kept in memory for the awards screen's "Watch replay" (replay_theatre.h) until
// the next replacing load.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "menus/replay_theatre.h"

#include "platform/core/replay_recorder.h"
#include "platform/core/subsystem.h"

namespace gr::app {

// The seed of the n-th replacing scene load of a session: repeatable, and different for
// every load, so a headless run draws the same numbers each time it runs.
std::uint32_t sessionSeed(std::uint64_t loadNumber);

class RunRecorder : public Subsystem, public game::ReplayTheatre {
 public:
  // `width` x `height`: the screen the UI lays out for (a replay plays at that size).
  RunRecorder(Engine& engine, std::string dataDir, int width, int height);
  ~RunRecorder() override;

  void scenesReplaced(Engine& engine) override;
  void beginFrame(Engine& engine) override;
  void lateFrame(Engine& engine) override;

  bool hasFinishedRun() const override { return finished_.has_value(); }
  void watchFinishedRun() override { watchAsked_ = finished_.has_value(); }
  // The run to watch now, once per ask (null when none was asked).
  const Replay* takeWatchRequest();

 private:
  Engine& engine_;
  std::string dataDir_;
  int width_, height_;
  ReplayRecorder recorder_;
  std::uint64_t loads_ = 0;
  std::uint32_t seed_ = 0;
  bool sceneJustReplaced_ = false;
  int framesSinceAwards_ = -1;
  std::optional<Replay> finished_;
  bool watchAsked_ = false;
};

}  // namespace gr::app
