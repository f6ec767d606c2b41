// layer_render.h -- renders one note of one synthesizer layer into a stereo buffer.
//
// Rendering adds into the buffer (it never overwrites), so layers and notes mix
// by calling it repeatedly. Samples falling outside the buffer are dropped. The
// output depends only on the patch, the note and the seed: bit-identical runs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/patch.h"
#include "platform/audio/random.h"
#include "platform/audio/svf_filter.h"

namespace gr::audio {

struct Note {
  double hz = 440.0;       // base pitch (ignored by patches with a fixed pitch)
  double gate = 0.25;      // seconds held before the release starts
  float velocity = 1.0f;   // amplitude factor
  std::uint64_t seed = 0;  // mixed into the patch seed, so repeats differ slightly
};

// Seconds from the note start until the layer is silent.
double layerSeconds(const Patch& patch, const Note& note);

// One layer of one note, rendered a piece at a time: the samples do not depend
// on how the note is cut into pieces, so a song streamed in small blocks sounds
// exactly like one rendered at once. Pieces must come in timeline order.
class LayerVoice {
 public:
  // The note starts at frame `noteStart` of the caller's timeline.
  LayerVoice(const Patch& patch, const Note& note, long long noteStart);
  // Adds the voice's samples for timeline frames [from, from + frames) into
  // `out` (frame 0 = `from`). Samples before `from` not yet rendered are
  // computed and dropped (a voice joined late catches up exactly).
  void render(float* out, long long from, int frames);
  // The first timeline frame after the voice's last sample.
  long long end() const { return first_ + length_; }

 private:
  struct Unison {
    double ratio = 1.0;  // detune as a pitch factor
    double phase = 0.0;
    double modPhase = 0.0;
    float left = 1.0f;  // constant-power pan gains
    float right = 1.0f;
    Random noise{0};
  };
  void beginControlBlock();

  const Patch* patch_;
  Note note_;
  long long first_ = 0;   // timeline frame of the first sample
  long long length_ = 0;  // samples in all
  long long done_ = 0;    // samples rendered so far
  double gain_ = 1.0;
  std::vector<Unison> unison_;
  SvfFilter filterL_, filterR_;
  bool filtered_ = false, cutoffMoves_ = false;
  float monoL_ = 1.0f, monoR_ = 1.0f;
  double hz_ = 0.0, fmIndex_ = 0.0;  // this control block's
  float ampStart_ = 0.0f, ampEnd_ = 0.0f;
};

// Adds the layer into `out` (interleaved stereo, `outFrames` frames), with the
// note starting at frame `startFrame` (may be negative or past the end).
void renderLayer(const Patch& patch, const Note& note, float* out, long long outFrames, long long startFrame);

// Envelope level at `t` seconds for a note held `gate` seconds (exposed for tests).
float envelopeAt(const Envelope& env, double t, double gate);

}  // namespace gr::audio
