// song_desc.h -- the text format of music, parsed into plain data.
//
// A .song file holds one song: a header, instruments, patterns, sections and the
// arrangement that plays the sections in order and then loops to the start.
//
//   song "Island"
//   tempo 104            meter 4        swing 0.12    humanize 0.05
//   loudness -18         # target RMS of the rendered loop, dBFS
//   gain -3.912          # what reaches it: `gemroll sound level NAME` measures it
//   reverb decay 1.8 damp 0.4 predelay 0.02
//   echo delay 3/4 feedback 0.3 damp 0.4 pingpong    # delay in beats
//
//   instrument bass
//     volume -4  legato 0.8  send reverb 0.1  send echo 0  note C2
//     wave triangle ...      (layer keywords, see patch_parser.h; 'layer' adds one)
//
//   pattern verse bars 4 grid 16      # grid = steps per bar
//     bass  C2 - - . C2 . G1 . | ...  # one token per step
//     &     ...                        # '&' continues the line above
//
//   section A  verse drums@+0 chords@-2   # patterns played together, @ transposes
//   arrange A A B A
//
// Step tokens: a note (C4, F#3, Bb2) or chord (C4+E4+G4) starts; '-' holds the
// previous step's notes; '.' rests; 'x' hits the instrument's own note ('X'
// accented, 'o' soft); a trailing '!' accents a note, '?' softens it; '|' marks a
// bar and must fall on one. A track shorter than its pattern repeats.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_result.h"
#include "platform/audio/effects.h"
#include "platform/audio/patch.h"

namespace gr::audio {

struct Instrument {
  std::string name;
  std::vector<Patch> layers;
  float volumeDb = 0.0f;
  float reverbSend = 0.0f;
  float echoSend = 0.0f;
  float legato = 0.9f;  // fraction of the written length a note is held
  int hitNote = 60;     // MIDI note of 'x' hits
};

struct StepNote {
  int step = 0;
  int length = 1;         // in steps
  std::vector<int> midi;  // one or more notes (a chord); hits hold the instrument's note
  bool hit = false;       // an 'x' hit: not transposed
  float velocity = 0.8f;
};

struct Track {
  int instrument = 0;
  int steps = 0;
  std::vector<StepNote> notes;
};

struct Pattern {
  std::string name;
  int bars = 1;
  int grid = 16;
  std::vector<Track> tracks;
};

struct PatternRef {
  int pattern = 0;
  int transpose = 0;
};

struct Section {
  std::string name;
  int bars = 1;
  std::vector<PatternRef> patterns;
};

struct SongDesc {
  std::string name;
  std::string file;
  int line = 0;
  double tempo = 120.0;
  int meter = 4;
  float swing = 0.0f;
  float humanize = 0.0f;
  float loudnessDb = -18.0f;
  std::optional<float> gainDb;  // measured once, stored; without it, measured on opening
  std::uint64_t seed = 1;
  std::optional<ReverbSettings> reverb;
  std::optional<EchoSettings> echo;  // delay already in seconds
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  std::vector<int> arrangement;  // section indices, in play order

  double barSeconds() const { return meter * 60.0 / tempo; }
  int totalBars() const;
  double loopSeconds() const { return totalBars() * barSeconds(); }
};

// The longest loop a song may have: rendering it stays a matter of seconds.
inline constexpr double kMaxSongSeconds = 600.0;

Result<SongDesc> parseSongFile(std::string_view text, const std::string& file);

// MIDI note number of "C4", "F#3", "Bb2"... (C4 = 60); -1 if not a note name.
int noteNumber(std::string_view name);
double midiToHz(double midi);

}  // namespace gr::audio
