// frame_stats.h -- what a run costs: CPU and wall time per frame on the game
// thread, its own CPU apart from the time inside GL calls, the frame's phases
// (their means), how long the first frame took from
// launch, and the process's peak memory. Frame times go into fixed histograms, so
// what is kept does not grow with the length of the run.
#pragma once

#include <cstdint>
#include "platform/core/frame_phases.h"
#include "time_histogram.h"

namespace gr::app {

class FrameStats {
 public:
  void beginFrame();
  void endFrame(const FramePhases& phases);
  std::uint64_t frames() const { return cpu_.count(); }
  double medianMs() const { return cpu_.percentile(50.0); }
  double p99Ms() const { return cpu_.percentile(99.0); }
  double medianWallMs() const { return wall_.percentile(50.0); }
  // The game thread's own CPU per frame (FramePhases::ownCpu) and its GL time apart.
  double medianOwnMs() const { return own_.percentile(50.0); }
  double p99OwnMs() const { return own_.percentile(99.0); }
  double medianGlMs() const { return gl_.percentile(50.0); }
  // Mean of each phase over the frames run.
  FramePhases meanPhases() const;
  // From the process start to the end of the first frame (0 before it).
  double firstFrameMs() const { return firstFrameMs_; }
  static double peakRssMb();
  // Milliseconds since the process started (its launch, as the system saw it).
  static double sinceLaunchMs();

 private:
  TimeHistogram cpu_;   // milliseconds of thread CPU time
  TimeHistogram wall_;  // milliseconds of wall time
  TimeHistogram own_, gl_;
  FramePhases sum_;
  double startedCpu_ = 0.0, startedWall_ = 0.0;
  double firstFrameMs_ = 0.0;
};

}  // namespace gr::app
