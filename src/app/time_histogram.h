// time_histogram.h -- percentiles of frame times in a fixed amount of memory.
//
// Times are counted in bins 1% wide on a log scale from 0.1 µs to 100 s, so any
// percentile is known to within 1% however long the run; zero and negative times
// share the lowest bin and read back as 0. The memory is the same after one frame
// and after a week of frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gr::app {

class TimeHistogram {
 public:
  void add(double ms);
  std::uint64_t count() const { return count_; }
  // The time below which `p` percent of the samples lie (nearest rank), 0 when empty.
  double percentile(double p) const;

 private:
  static constexpr double kLowestMs = 1e-4;
  static constexpr double kBinRatio = 1.01;
  static constexpr std::size_t kBins = 2085;  // 1e-4 ms * 1.01^2084 > 1e5 ms

  std::array<std::uint64_t, kBins> bins_{};
  std::uint64_t count_ = 0;
  double min_ = 0.0, max_ = 0.0;  // the extremes seen, to clamp a bin's estimate
};

}  // namespace gr::app
