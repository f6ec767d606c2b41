// patch_parser.cpp -- one function per layer keyword, looked up in a table.
#include "platform/audio/patch_parser.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace gr::audio {

namespace {

using Handler = std::function<void(Patch&, const LineReader&)>;

constexpr float kMaxEnvelopeSeconds = 30.0f;
constexpr float kMaxSweepSeconds = 600.0f;

float num(const LineReader& r, size_t i, const char* what) {
  return static_cast<float>(r.number(i, what));
}

// Zero passes, so a caller that needs more than zero, such as parseFreq or parseFm, checks again
// itself.
float positive(const LineReader& r, size_t i, const char* what) {
  const float v = num(r, i, what);
  if (v < 0.0f) r.fail(std::string(what) + " must not be negative");
  return v;
}

// Reads "A [-> B] [over T] [curve K]" from word `i` on; stops at an unknown word
// and returns its index, so a keyword can take named options after the sweep.
// `toValue` converts each written value (for the filter's "x4" tracking form).
size_t readSweep(const LineReader& r, size_t i, Sweep& s, const std::function<float(size_t)>& toValue) {
  // Every field is set before the options are read, so a bare value becomes a constant sweep and a
  // repeated keyword keeps nothing from its earlier line.
  s.from = s.to = toValue(i);
  s.time = 0.0f;
  s.curve = 1.0f;
  ++i;
  // The options may come in any order, and a repeated one overrides the one before. Each takes two
  // words, hence the steps of 2.
  while (r.has(i)) {
    const std::string& w = r.word(i);
    if (w == "->") {
      s.to = toValue(i + 1);
      i += 2;
    } else if (w == "over") {
      s.time = positive(r, i + 1, "sweep time");
      if (s.time > kMaxSweepSeconds)
        r.fail("sweep time must be at most " + std::to_string(int(kMaxSweepSeconds)) + " seconds");
      i += 2;
    } else if (w == "curve") {
      s.curve = num(r, i + 1, "curve");
      if (s.curve < 0.1f || s.curve > 20.0f) r.fail("curve must be between 0.1 and 20");
      i += 2;
    } else {
      break;
    }
  }
  // Checked only after the loop because "over" may stand before or after "->". Equal ends need no
  // time, so "5 -> 5" is accepted.
  if (s.from != s.to && s.time <= 0.0f) r.fail("a sweep with '->' needs 'over SECONDS'");
  return i;
}

void noExtra(const LineReader& r, size_t i) {
  if (r.has(i)) r.fail("unexpected '" + r.word(i) + "'");
}

void parseWave(Patch& p, const LineReader& r) {
  static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                    {"square", Wave::Square},
                                                    {"saw", Wave::Saw},
                                                    {"triangle", Wave::Triangle},
                                                    {"noise", Wave::Noise}};
  r.expectCount(2, 2, "wave sine|square|saw|triangle|noise");
  auto it = waves.find(r.word(1));
  // The code relies on fail throwing: the next line reads the found entry, which does not exist
  // for an unknown name.
  if (it == waves.end()) r.fail("unknown wave '" + r.word(1) + "' (sine, square, saw, triangle, noise)");
  p.wave = it->second;
}

// Stores a sweep in Hz as a fixed base plus a semitone offset that starts at 0. For "160 -> 45",
// fixedHz is 160 and the pitch goes from 0 to 12 * log2(45 / 160), about -21.96 semitones. It
// fills the same field as the pitch keyword, so whichever line comes last decides the sweep.
void parseFreq(Patch& p, const LineReader& r) {
  Sweep hz;
  const size_t end = readSweep(r, 1, hz, [&](size_t i) { return positive(r, i, "frequency"); });
  noExtra(r, end);
  // Zero must be refused here: the ratio and its logarithm need both ends above 0, and a fixedHz
  // of 0 means that the patch follows the note.
  if (hz.from <= 0.0f || hz.to <= 0.0f) r.fail("frequency must be above 0 Hz");
  p.fixedHz = hz.from;
  p.pitch = {0.0f, static_cast<float>(12.0 * std::log2(hz.to / hz.from)), hz.time, hz.curve};
}

void parsePitch(Patch& p, const LineReader& r) {
  noExtra(r, readSweep(r, 1, p.pitch, [&](size_t i) { return num(r, i, "pitch"); }));
}

void parseVibrato(Patch& p, const LineReader& r) {
  p.vibratoHz = positive(r, 1, "vibrato rate");
  p.vibratoSemitones = positive(r, 2, "vibrato depth");
  // Without the delay option, vibratoDelay keeps the value it already had.
  if (r.has(3)) {
    if (r.word(3) != "delay") r.fail("expected: vibrato RATE SEMITONES [delay SECONDS]");
    p.vibratoDelay = positive(r, 4, "vibrato delay");
    noExtra(r, 5);
  }
}

void parseTremolo(Patch& p, const LineReader& r) {
  r.expectCount(3, 3, "tremolo RATE DEPTH");
  p.tremoloHz = positive(r, 1, "tremolo rate");
  p.tremoloDepth = positive(r, 2, "tremolo depth");
  if (p.tremoloDepth > 1.0f) r.fail("tremolo depth must be between 0 and 1");
}

void parseFm(Patch& p, const LineReader& r) {
  p.fmRatio = positive(r, 1, "fm ratio");
  if (p.fmRatio <= 0.0f) r.fail("fm ratio must be above 0");
  // Word 1 is the ratio, so the sweep starts at word 2: "fm 2 3 -> 0.5 over 0.6" gives ratio 2 and
  // an index falling from 3 to 0.5.
  noExtra(r, readSweep(r, 2, p.fmIndex, [&](size_t i) { return positive(r, i, "fm index"); }));
}

void parseUnison(Patch& p, const LineReader& r) {
  p.unison = r.integer(1, "unison count");
  if (p.unison < 1 || p.unison > 16) r.fail("unison count must be 1 to 16");
  size_t i = 2;
  // Options are name and value pairs in either order; one that is left out keeps its present value
  // in the patch.
  while (r.has(i)) {
    if (r.word(i) == "detune") {
      p.detuneCents = positive(r, i + 1, "detune");
    } else if (r.word(i) == "width") {
      p.width = positive(r, i + 1, "width");
    } else {
      r.fail("expected: unison N [detune CENTS] [width 0..1]");
    }
    i += 2;
  }
}

void parseAdsr(Patch& p, const LineReader& r) {
  r.expectCount(5, 5, "adsr ATTACK DECAY SUSTAIN RELEASE");
  p.env.attack = positive(r, 1, "attack");
  p.env.decay = positive(r, 2, "decay");
  p.env.sustain = positive(r, 3, "sustain");
  p.env.release = positive(r, 4, "release");
  if (p.env.sustain > 1.0f) r.fail("sustain must be between 0 and 1");
  // The same limits as the single keywords: a render never runs past the clip for long.
  if (p.env.attack > kMaxEnvelopeSeconds || p.env.decay > kMaxEnvelopeSeconds || p.env.release > kMaxEnvelopeSeconds)
    r.fail("attack, decay and release must be at most " + std::to_string(int(kMaxEnvelopeSeconds)) + " seconds");
}

void parseFilter(Patch& p, const LineReader& r) {
  static const std::map<std::string, FilterKind> kinds = {{"lowpass", FilterKind::LowPass},
                                                          {"highpass", FilterKind::HighPass},
                                                          {"bandpass", FilterKind::BandPass},
                                                          {"off", FilterKind::None}};
  auto it = kinds.find(r.word(1));
  if (it == kinds.end()) r.fail("unknown filter '" + r.word(1) + "' (lowpass, highpass, bandpass, off)");
  p.filter = it->second;
  // Turning the filter off takes no further words and leaves cutoff and resonance as they were.
  if (p.filter == FilterKind::None) return noExtra(r, 2);
  // The first cutoff decides the unit for the whole sweep, because the patch has a single
  // cutoffTracksPitch flag for both ends. So "x4 -> x1" is accepted and "x4 -> 400" fails.
  const bool tracks = !r.word(2).empty() && r.word(2)[0] == 'x';
  auto value = [&](size_t i) {
    std::string w = r.word(i);
    const bool x = !w.empty() && w[0] == 'x';
    if (x != tracks) r.fail("filter sweep mixes Hz and note multiples (x..)");
    double v = 0;
    // The x is cut off before parsing, so "x4" is stored as 4, a multiple of the pitch, while
    // "3000" is stored as Hz.
    if (!parseNumber(x ? w.substr(1) : w, v) || v <= 0) r.fail("cutoff must be a positive number, not '" + w + "'");
    return static_cast<float>(v);
  };
  size_t i = readSweep(r, 2, p.cutoff, value);
  p.cutoffTracksPitch = tracks;
  // readSweep stops at the first word it does not know, which here may only be "q".
  if (r.has(i)) {
    if (r.word(i) != "q") r.fail("expected: filter KIND CUTOFF [-> CUTOFF over SECONDS] [q Q]");
    p.resonance = positive(r, i + 1, "q");
    if (p.resonance < 0.1f || p.resonance > 30.0f) r.fail("q must be between 0.1 and 30");
    noExtra(r, i + 2);
  }
}

// Builds the handler for a keyword that sets one float of the patch, with both limits allowed. The
// lambda copies its captures because it lives on in the static table after this call returns; what
// is copied only as a pointer, so it must be a string literal or last as long.
Handler single(float Patch::*field, const char* what, float lo, float hi) {
  return [=](Patch& p, const LineReader& r) {
    r.expectCount(2, 2, what);
    const float v = num(r, 1, what);
    if (v < lo || v > hi)
      r.fail(std::string(what) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    p.*field = v;
  };
}

// The counterpart of single for fields inside the envelope, where the lower limit is always 0.
Handler envelope(float Envelope::*field, const char* what, float hi) {
  return [=](Patch& p, const LineReader& r) {
    r.expectCount(2, 2, what);
    const float v = positive(r, 1, what);
    if (v > hi) r.fail(std::string(what) + " must be at most " + std::to_string(hi));
    p.env.*field = v;
  };
}

const std::map<std::string, Handler>& handlers() {
  // Built once, on the first call, then only read. To add a keyword, add a row here. Since "hold"
  // accepts nothing below 0, the negative gate that means attack plus decay is only obtained by
  // leaving the keyword out.
  static const std::map<std::string, Handler> table = {
      {"wave", parseWave},
      {"duty", single(&Patch::duty, "duty", 0.05f, 0.95f)},
      {"freq", parseFreq},
      {"pitch", parsePitch},
      {"vibrato", parseVibrato},
      {"tremolo", parseTremolo},
      {"fm", parseFm},
      {"unison", parseUnison},
      {"attack", envelope(&Envelope::attack, "attack", kMaxEnvelopeSeconds)},
      {"decay", envelope(&Envelope::decay, "decay", kMaxEnvelopeSeconds)},
      {"sustain", envelope(&Envelope::sustain, "sustain", 1.0f)},
      {"release", envelope(&Envelope::release, "release", kMaxEnvelopeSeconds)},
      {"adsr", parseAdsr},
      {"filter", parseFilter},
      {"gain", single(&Patch::gainDb, "gain", -80.0f, 24.0f)},
      {"pan", single(&Patch::pan, "pan", -1.0f, 1.0f)},
      {"at", single(&Patch::start, "at", 0.0f, 600.0f)},
      {"hold", single(&Patch::gate, "hold", 0.0f, 600.0f)},
      {"seed",
       [](Patch& p, const LineReader& r) {
         r.expectCount(2, 2, "seed N");
         p.seed = static_cast<std::uint64_t>(r.integer(1, "seed"));
       }},
  };
  return table;
}

}  // namespace

// A false result leaves the patch untouched, so the caller can try the line as something else.
// After a throw the patch may be partly changed, since several handlers store values before
// checking them: "adsr 0.1 0.1 2 0.1" has already written all four when the sustain of 2 is
// refused.
bool parsePatchLine(Patch& patch, const LineReader& line) {
  auto it = handlers().find(line.word(0));
  if (it == handlers().end()) return false;
  it->second(patch, line);
  return true;
}

}  // namespace gr::audio
