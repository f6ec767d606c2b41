// replay_recorder.h -- records a run while it is played: attached to the engine as its
// frame tap, it keeps every frame's real step and events from the frame a run begins.
//
// Invariant: a run begins with the frame that is running when beginRun is called (its
// starting clock, step and events are the replay's first), so the caller decides from a
// frame's first hook (a subsystem's beginFrame) whether a run starts. Until finishRun
// nothing leaves the recorder: a run abandoned or cut short by a kill leaves no file.
#pragma once

#include "platform/core/frame_tap.h"
#include "platform/core/replay.h"

namespace gr {

class ReplayRecorder : public FrameTap {
 public:
  void frameBegins(Engine& engine, double realDeltaSeconds) override;
  void frameEvents(Engine& engine, std::vector<PlatformEvent>& events) override;

  // Starts recording with the current frame; `header` carries everything but the frames.
  void beginRun(Replay header);
  bool recording() const { return recording_; }
  // Frames recorded so far in this run (the current one included once its events came).
  std::size_t frames() const { return run_.frames.size(); }
  // The ball's position in this frame, taken every Replay::kTrackEvery frames.
  void trackFrame(Vec3 position);
  // Ends the run and hands it over; `runSeconds` is its time as the game counted it.
  Replay finishRun(float runSeconds);
  void abandonRun();

 private:
  EngineClock frameClock_;
  double frameDelta_ = 0.0;
  bool recording_ = false;
  bool startPending_ = false;
  Replay run_;
};

}  // namespace gr
