// replay_recorder.cpp -- copying frames into the run being recorded.
#include "platform/core/replay_recorder.h"

#include "platform/core/engine.h"

namespace gr {

void ReplayRecorder::frameBegins(Engine& engine, double realDeltaSeconds) {
  frameClock_ = engine.clock();
  frameDelta_ = realDeltaSeconds;
}

void ReplayRecorder::frameEvents(Engine& /*engine*/, std::vector<PlatformEvent>& events) {
  if (!recording_) return;
  // The clock was copied in frameBegins, so the replay starts from its state at that hook even
  // though beginRun is called later in the frame.
  if (startPending_) {
    run_.startClock = frameClock_;
    startPending_ = false;
  }
  run_.frames.push_back(ReplayFrame{.realDelta = frameDelta_, .events = events});
}

void ReplayRecorder::beginRun(Replay header) {
  run_ = std::move(header);
  run_.frames.clear();
  run_.track.clear();
  recording_ = true;
  startPending_ = true;
}

void ReplayRecorder::trackFrame(Vec3 position) {
  if (!recording_ || run_.frames.empty()) return;
  const std::size_t frame = run_.frames.size() - 1;
  // Keeps track[i] at frame 6 * i: frame 12 is stored only when two points exist, and a second
  // call in that frame finds three and adds nothing.
  if (frame % Replay::kTrackEvery == 0 && run_.track.size() == frame / Replay::kTrackEvery)
    run_.track.push_back(position);
}

Replay ReplayRecorder::finishRun(float runSeconds) {
  recording_ = false;
  run_.runSeconds = runSeconds;
  Replay done = std::move(run_);
  // A moved-from Replay has unspecified contents, so it is reset for frames() to report 0.
  run_ = Replay{};
  return done;
}

void ReplayRecorder::abandonRun() {
  recording_ = false;
  run_ = Replay{};
}

}  // namespace gr
