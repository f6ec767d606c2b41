// frame_phases.h -- what one frame cost, phase by phase, on the game thread.
//
// The engine fills the phases it runs (events, physics, logic); the renderer
// fills its own (gather, submit, ui, gl, waitGpu). CPU phases are this thread's CPU
// time; submit and ui leave out the time inside the GL calls that do the work,
// which is gl (on a software rasteriser, vertex work and binning run there);
// waitGpu is the rest of drawing's wall time, the thread's CPU (submit, ui, gl)
// taken out: the time it stood waiting for the GPU (on a software rasteriser, for
// its drawing threads). Values are milliseconds of the last frame; nothing here
// keeps a history.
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
  double waitGpu = 0.0;  // drawing's wall time beyond submit, ui and gl: waiting for the GPU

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
