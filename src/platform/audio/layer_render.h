// layer_render.h -- renders one note of one synthesizer layer into a stereo buffer.
//
// Rendering adds into the buffer (it never overwrites), so layers and notes mix
// by calling it repeatedly. Samples falling outside the buffer are dropped. The
// output depends only on the patch, the note and the seed: bit-identical runs.
#pragma once

#include <cstdint>

#include "platform/audio/patch.h"

namespace gr::audio {

struct Note {
  double hz = 440.0;       // base pitch (ignored by patches with a fixed pitch)
  double gate = 0.25;      // seconds held before the release starts
  float velocity = 1.0f;   // amplitude factor
  std::uint64_t seed = 0;  // mixed into the patch seed, so repeats differ slightly
};

// Seconds from the note start until the layer is silent.
double layerSeconds(const Patch& patch, const Note& note);

// Adds the layer into `out` (interleaved stereo, `outFrames` frames), with the
// note starting at frame `startFrame` (may be negative or past the end).
void renderLayer(const Patch& patch, const Note& note, float* out, long long outFrames, long long startFrame);

// Envelope level at `t` seconds for a note held `gate` seconds (exposed for tests).
float envelopeAt(const Envelope& env, double t, double gate);

}  // namespace gr::audio
