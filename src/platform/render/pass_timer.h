// pass_timer.h -- where a frame's drawing time goes, pass by pass: a measuring tool.
//
// Off (the default) it does nothing. On (GEMROLL_PASS_TIMES=1), every mark waits for
// the GPU to finish what was queued and charges the wall time since the previous mark
// to the named pass, so the passes no longer overlap and the frame runs slower than
// it would; the shares are what to read. Invariant: the totals of one frame add up to
// the time from its begin() to its last mark. GEMROLL_PASS_TIMES=cpu charges the
// drawing thread's CPU time instead of wall time: with LP_NUM_THREADS=0 the software
// rasteriser works on that thread, and a busy machine barely moves the figures.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gr {

class PassTimer {
 public:
  enum class Clock { Off, Wall, ThreadCpu };
  explicit PassTimer(Clock clock) : clock_(clock) {}
  // From GEMROLL_PASS_TIMES: "1" wall time, "cpu" the thread's CPU time, else off.
  static Clock wantedByEnvironment();

  bool on() const { return clock_ != Clock::Off; }
  // Starts a frame once everything queued before it has finished.
  void begin();
  // Finishes the queued work and charges it, with the time since the last mark, to `pass`.
  void mark(const char* pass);
  // "shadow 1.20 opaque 8.31 ..." in milliseconds per frame, in first-seen order.
  std::string summary() const;
  int frames() const { return frames_; }

 private:
  double now() const;

  Clock clock_;
  int frames_ = 0;
  double last_ = 0.0;
  std::vector<std::pair<std::string, double>> totals_;
};

}  // namespace gr
