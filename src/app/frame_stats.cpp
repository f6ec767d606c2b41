// frame_stats.cpp -- per-frame times, phase sums and peak resident memory.
#include "frame_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace gr::app {

// Call before the frame's work and on the thread that calls endFrame, which subtracts these two
// starting values; the CPU clock is per thread.
void FrameStats::beginFrame() {
  startedCpu_ = threadCpuMs();
  startedWall_ = wallMs();
}

void FrameStats::endFrame(const FramePhases& p) {
  cpu_.add(threadCpuMs() - startedCpu_);
  wall_.add(wallMs() - startedWall_);
  // The count is 1 only right after the first add, so this must follow cpu_.add and is stamped
  // once.
  if (cpu_.count() == 1) firstFrameMs_ = sinceLaunchMs();
  sum_.events += p.events;
  sum_.physics += p.physics;
  sum_.logic += p.logic;
  sum_.gather += p.gather;
  sum_.submit += p.submit;
  sum_.ui += p.ui;
  sum_.gl += p.gl;
  sum_.waitGpu += p.waitGpu;
  own_.add(p.ownCpu());
  gl_.add(p.gl);
}

FramePhases FrameStats::meanPhases() const {
  // At least 1, so asking before any frame has run does not divide by zero.
  const double n = std::max<double>(1.0, static_cast<double>(cpu_.count()));
  return {.events = sum_.events / n,
          .physics = sum_.physics / n,
          .logic = sum_.logic / n,
          .gather = sum_.gather / n,
          .submit = sum_.submit / n,
          .ui = sum_.ui / n,
          .gl = sum_.gl / n,
          .waitGpu = sum_.waitGpu / n};
}

double FrameStats::peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double FrameStats::sinceLaunchMs() {
  // Field 22 of /proc/self/stat: the start time in clock ticks after boot.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the program's name in parentheses and may itself hold spaces or ')', so
  // counting starts after the last one. Skipping two characters lands on field 3.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // Starts at 3 to match the field numbers; after the pass with i = 22, `field` holds the start
  // time.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  // Only digits may go on to stod, which would throw on other text.
  if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return 0.0;
  // The boot clock counts from the same origin as the start time, so the two can be subtracted.
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const double nowMs = static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) / 1e6;
  // Ticks become milliseconds: at 100 ticks a second, 12345 ticks are 123450 ms after boot.
  return nowMs - std::stod(field) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace gr::app
