// frame_phases.h -- what one frame cost, phase by phase, on the game thread.
//
// The engine fills the phases it runs (events, physics, logic); the renderer
// fills its own (gather, submit, ui, gl, waitGpu). CPU phases are this thread's CPU
// time; submit and ui leave out the time inside the GL calls that do the work,
// which is gl (on a software rasteriser, vertex work and binning run there);
// waitGpu is wall time spent handing the frame over and waiting for it (on a
// software rasteriser, the drawing itself). Values are milliseconds of the last
// frame; nothing here keeps a history.
#pragma once

#include <ctime>

namespace gr {

struct FramePhases {
  double events = 0.0;   // platform events, input and UI handlers
  double physics = 0.0;  // fixed steps: hooks, simulation, contact events
  double logic = 0.0;    // first runs, frame and late hooks, routines, audio and animation
  double gather = 0.0;   // collecting what to draw
  double submit = 0.0;   // the 3D passes: grouping, state and uniforms
  double ui = 0.0;       // the 2D layer: layout, text and its batches
  double gl = 0.0;       // inside the GL calls that draw, clear, copy, upload and swap
  double waitGpu = 0.0;  // present and swap (wall time)

  // The game thread's own CPU: everything above but GL and the hand-over.
  double ownCpu() const { return events + physics + logic + gather + submit + ui; }
};

inline double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline double wallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace gr
