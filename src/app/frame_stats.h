// frame_stats.h -- what a run costs: CPU time per frame on the game thread and the
// process's peak memory.
#pragma once

#include <cstdint>
#include <vector>

namespace gr::app {

class FrameStats {
 public:
  void beginFrame();
  void endFrame();
  std::uint64_t frames() const { return samples_.size(); }
  double medianMs() const { return percentileMs(50.0); }
  double p99Ms() const { return percentileMs(99.0); }
  double percentileMs(double p) const;
  static double peakRssMb();

 private:
  std::vector<double> samples_;  // milliseconds of thread CPU time
  double started_ = 0.0;
};

}  // namespace gr::app
