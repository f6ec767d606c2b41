// pass_timer.cpp -- per-pass wall time with the GPU waited for at every mark.
#include "platform/render/pass_timer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/frame_phases.h"
#include "platform/render/gl.h"

namespace gr {

// Splits a frame's time among its passes by draining the GPU at both ends of each interval.
// begin() sets the starting time in last_, mark() charges the time since then to a named pass and
// moves last_ on, and summary() divides the sums by the frames begun.
PassTimer::Clock PassTimer::wantedByEnvironment() {
  const char* v = std::getenv("GEMROLL_PASS_TIMES");
  if (v && std::strcmp(v, "1") == 0) return Clock::Wall;
  if (v && std::strcmp(v, "cpu") == 0) return Clock::ThreadCpu;
  return Clock::Off;
}

double PassTimer::now() const {
  return clock_ == Clock::ThreadCpu ? threadCpuMs() : wallMs();
}

void PassTimer::begin() {
  if (!on()) return;
  glFinish();
  last_ = now();
  ++frames_;
}

void PassTimer::mark(const char* pass) {
  // Before the first begin(), last_ holds no real starting time.
  if (!on() || frames_ == 0) return;
  glFinish();
  const double at = now();
  const double spent = at - last_;
  last_ = at;
  for (auto& [name, total] : totals_)
    if (name == pass) {
      total += spent;
      return;
    }
  totals_.emplace_back(pass, spent);
}

std::string PassTimer::summary() const {
  std::string out;
  double all = 0.0;
  for (const auto& [name, total] : totals_) {
    char line[96];
    // An entry is added only after a begin(), so frames_ is at least 1 here.
    std::snprintf(line, sizeof line, "%s%s %.2f", out.empty() ? "" : " ", name.c_str(), total / frames_);
    out += line;
    all += total;
  }
  char line[64];
  std::snprintf(line, sizeof line, " | total %.2f ms/frame over %d frames", frames_ ? all / frames_ : 0.0, frames_);
  return out + line;
}

}  // namespace gr
