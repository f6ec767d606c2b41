// mastering.h -- the last steps every rendered clip goes through.
//
// DC removal, loop joins and level setting, on interleaved stereo buffers. All of
// them are deterministic; the level steps guarantee a peak at or below the level
// asked for, so no clip leaves the synthesizer clipping.
#pragma once

#include <vector>

namespace gr::audio {

// A gentle high-pass (about 8 Hz): removes offset without touching the bass.
void removeDc(std::vector<float>& stereo);

// Scales so the loudest sample sits at `peakDb` dBFS (silent buffers stay silent).
void normalizePeak(std::vector<float>& stereo, float peakDb);

// Scales towards an RMS of `rmsDb` dBFS, but never lets the peak pass `ceilingDb`.
void normalizeLoudness(std::vector<float>& stereo, float rmsDb, float ceilingDb);

// Ramps the last `frames` frames down to silence, so a cut end never clicks.
void fadeOutEnd(std::vector<float>& stereo, long long frames);

// Folds everything past `loopFrames` back onto the start and truncates: what a
// loop sounds like once it has played through once (tails ring into the start).
void wrapTail(std::vector<float>& stereo, long long loopFrames);

// For a buffer of loopFrames + fadeFrames: blends the part past the loop end into
// the start with an equal-power crossfade, then truncates to loopFrames.
void crossfadeLoop(std::vector<float>& stereo, long long loopFrames, long long fadeFrames);

struct Levels {
  float peak = 0.0f;  // largest absolute sample
  float rms = 0.0f;
};
Levels measure(const std::vector<float>& stereo);

}  // namespace gr::audio
