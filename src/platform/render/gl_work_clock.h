// gl_work_clock.h -- this thread's CPU time inside the GL calls that do the work.
//
// A software rasteriser runs part of the drawing on the calling thread: vertex
// shading, clipping and binning inside a draw call, clears, copies, uploads. The
// renderer wraps those calls in a WorkScope so that a frame's cost splits into its
// own CPU and the driver's. Cheap state calls (binds, uniforms) are not wrapped:
// timing each would cost more than the call. One total per thread; nothing locks.
#pragma once

#include "platform/core/frame_phases.h"

namespace gr::gl {

// Milliseconds accumulated on this thread since it started.
double workMs();

class WorkScope {
 public:
  WorkScope() : started_(threadCpuMs()) {}
  ~WorkScope();
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;

 private:
  double started_;
};

}  // namespace gr::gl
