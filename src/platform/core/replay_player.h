// replay_player.h -- plays a recorded run back: attached as the engine's frame tap, it
// replaces each frame's live events with the recorded ones, and hands the caller the
// recorded step to pass to runFrame.
//
// Invariant: frame i of the playback gets exactly the step and events of recorded frame
// i; live events never reach the game (they are kept for the caller's own controls:
// pause, speed, restart, quit).
#pragma once

#include "platform/core/frame_tap.h"
#include "platform/core/replay.h"

namespace gr {

class ReplayPlayer : public FrameTap {
 public:
  explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}

  void frameBegins(Engine& engine, double realDeltaSeconds) override;
  void frameEvents(Engine& engine, std::vector<PlatformEvent>& events) override;

  bool finished() const { return next_ >= replay_.frames.size(); }
  std::size_t played() const { return next_; }
  // The step of the next recorded frame (call runFrame with it), or 0 when finished.
  double nextStep() const { return finished() ? 0.0 : replay_.frames[next_].realDelta; }
  // The live events the last frames brought, taken away.
  std::vector<PlatformEvent> takeLiveEvents();

 private:
  const Replay& replay_;
  std::size_t next_ = 0;
  std::vector<PlatformEvent> live_;
};

}  // namespace gr
