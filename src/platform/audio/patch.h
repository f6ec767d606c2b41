// patch.h -- how one synthesizer layer sounds: oscillator, pitch, envelope, filter.
//
// A sound effect is a few layers started at set times; a song instrument is a few
// layers started together for every note. Everything here is plain data filled
// by the description parsers; layer_render.h turns it into samples. All times
// are seconds, pitches semitones, gains decibels, unless a field says otherwise.
#pragma once

#include <cstdint>

namespace gr::audio {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// A value that moves from `from` to `to` during the first `time` seconds of a
// note. `curve` 1 moves evenly; larger values move fast first, then settle.
struct Sweep {
  float from = 0.0f;
  float to = 0.0f;
  float time = 0.0f;
  float curve = 1.0f;

  static Sweep constant(float v) { return {v, v, 0.0f, 1.0f}; }
  bool moves() const { return time > 0.0f && from != to; }
  float at(double t) const;  // linear interpolation between from and to
  float progress(double t) const;
};

struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 1.0f;  // level 0..1 held while the note is held
  float release = 0.05f;
};

struct Patch {
  Wave wave = Wave::Sine;
  float duty = 0.5f;     // square waves: fraction of the cycle spent high
  float fixedHz = 0.0f;  // > 0: ignore the note and play this pitch (drums)
  Sweep pitch;           // semitones added to the base pitch over time
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  float vibratoDelay = 0.0f;  // vibrato fades in over this long
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;  // 0..1 of the amplitude
  float fmRatio = 0.0f;       // > 0: a sine modulator at ratio x the pitch
  Sweep fmIndex;              // modulation depth in radians
  int unison = 1;             // stacked oscillators, detuned and spread
  float detuneCents = 0.0f;   // total spread between the outermost two
  float width = 0.5f;         // stereo spread of the unison stack, 0..1
  Envelope env;
  FilterKind filter = FilterKind::None;
  Sweep cutoff = Sweep::constant(1000.0f);  // Hz, or multiples of the pitch when tracking
  bool cutoffTracksPitch = false;
  float resonance = 0.707f;  // filter Q
  float gainDb = 0.0f;
  float pan = 0.0f;        // -1 left .. +1 right
  float start = 0.0f;      // delay after the note or clip start
  float gate = -1.0f;      // sound layers: time held before release; < 0: attack + decay
  std::uint64_t seed = 1;  // noise and unison phases
};

}  // namespace gr::audio
