// frame_tap.h -- what a run recorder or a run player hooks into the frame loop.
//
// The engine hands the tap each frame's real time step before the clock advances, and
// the frame's platform events before any subsystem sees them. A recorder copies both;
// a player replaces the events with recorded ones (and feeds the recorded steps to
// runFrame itself). Given the same steps, events and starting clock, a frame runs the
// same way every time: that is what makes a run replayable.
#pragma once

#include <vector>

#include "platform/core/platform_event.h"
#include "platform/core/time.h"

namespace gr {

class Engine;

// The clock state a run starts from: the time fields and the physics step's backlog.
struct EngineClock {
  Time time;
  double physicsBacklog = 0.0;
};

class FrameTap {
 public:
  virtual ~FrameTap() = default;
  // The frame begins with this real step (as passed to runFrame, before clamping).
  virtual void frameBegins(Engine& engine, double realDeltaSeconds) = 0;
  // The frame's platform events, in arrival order; the tap may rewrite the list.
  virtual void frameEvents(Engine& engine, std::vector<PlatformEvent>& events) = 0;
};

}  // namespace gr
