// frame_stats.cpp -- per-frame thread CPU time and peak resident memory.
#include "frame_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>

namespace gr::app {

namespace {
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
}  // namespace

void FrameStats::beginFrame() {
  started_ = threadCpuMs();
}
void FrameStats::endFrame() {
  samples_.push_back(threadCpuMs() - started_);
}

double FrameStats::percentileMs(double p) const {
  if (samples_.empty()) return 0.0;
  std::vector<double> s = samples_;
  std::sort(s.begin(), s.end());
  const double rank = p / 100.0 * static_cast<double>(s.size() - 1);
  return s[static_cast<std::size_t>(std::lround(rank))];
}

double FrameStats::peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace gr::app
