// song_desc.cpp -- the song file parser.
//
// Lines belong to the block opened last: the header until the first block, then
// an instrument or a pattern; 'section' and 'arrange' lines stand alone. Names
// are resolved when the file ends, so blocks may appear in any order.
#include "platform/audio/song_desc.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/patch_parser.h"
#include "platform/audio/random.h"
#include "platform/audio/text_lines.h"

namespace gr::audio {

// Parses a song in two stages. readLine sends each line to the handler for its keyword or for the
// open block, which fills the song directly or stores tracks, sections and the arrangement as
// names with their line numbers. After the last line, resolve turns the names into indices,
// building patterns first, then sections, then the arrangement, since each stage reads the one
// before. Errors travel as a thrown DescriptionError until parseSongFile makes them a failed
// Result.
int noteNumber(std::string_view s) {
  // Semitones above C, so A and B count as the top of their octave rather than the start of the
  // next.
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return -1;
  int n = base[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#')
    ++n, ++i;
  else if (s[i] == 'b')
    --n, ++i;
  // A letter with an accidental but no octave, such as "C#", ends here, before s[i] is read again.
  if (i >= s.size()) return -1;
  bool negative = false;
  if (s[i] == '-') negative = true, ++i;
  // Exactly one digit may remain, so "C10" and "C4x" are both refused.
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return -1;
  const int octave = (s[i] - '0') * (negative ? -1 : 1);
  // F#3 gives (3 + 1) * 12 + 6 = 54. The accidental may cross the octave: Cb4 is 60 - 1 = 59.
  // Octave -1 starts at 0, and callers take a result below 0 as no note.
  return (octave + 1) * 12 + n;
}

double midiToHz(double midi) {
  // Note 69 is 440 Hz and every 12 notes double it, so 57 gives 220 Hz. Fractional notes work too.
  return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

int SongDesc::totalBars() const {
  int bars = 0;
  // A section counts each time it is arranged: A A B with 4 bars in A and 8 in B makes 16.
  for (int s : arrangement) bars += sections[static_cast<size_t>(s)].bars;
  return bars;
}

namespace {

// A track as written. Its tokens wait for resolve because the instrument may be defined further
// down, and its hit note is needed to build the steps. The line is that of the track's first line,
// so errors in '&' lines point there too.
struct PendingTrack {
  std::string instrument;
  std::vector<std::string> tokens;
  int line = 0;
};

struct PendingPattern {
  Pattern pattern;
  // Tells a written "bars 1" from the default of 1; only a pattern without 'bars' takes its length
  // from its tracks.
  bool barsGiven = false;
  std::vector<PendingTrack> tracks;
  int line = 0;
};

struct PendingSection {
  std::string name;
  std::vector<std::pair<std::string, int>> refs;  // pattern name, transpose
  int bars = 0;                                   // 0: the longest pattern
  int line = 0;
};

class SongParser {
 public:
  explicit SongParser(const std::string& file) : file_(file) {}

  // Call once per parser: the finished song is moved out.
  SongDesc parse(std::string_view text) {
    for (const TextLine& line : splitLines(text, file_)) readLine(line);
    // readLine refuses other lines before 'song', but text without any line to read never gets
    // there, so the check is repeated here.
    if (!sawSong_) throw DescriptionError{file_ + ": no 'song \"Name\"' line"};
    resolve();
    return std::move(song_);
  }

 private:
  enum class Block { Header, Instrument, Pattern };

  // For errors found while resolving, when the LineReader is gone and only the stored line number
  // is left.
  [[noreturn]] void failAt(int line, const std::string& cause) const {
    throw DescriptionError{locate(file_, line, cause)};
  }

  void readLine(const TextLine& line) {
    LineReader r(file_, line);
    const std::string& key = r.word(0);
    if (key == "song") return readSong(r);
    if (!sawSong_) r.fail("the file must start with 'song \"Name\"'");
    // These keywords are tested before the block, so they work anywhere after 'song', and no track
    // can use an instrument named like one of them. 'section' and 'arrange' leave block_ alone: a
    // track line after them still joins the last pattern.
    if (key == "instrument") return openInstrument(r);
    if (key == "pattern") return openPattern(r);
    if (key == "section") return readSection(r);
    if (key == "arrange") return readArrange(r);
    // Nothing sets block_ back to Header. After the first block, a 'tempo' line is read as an
    // instrument keyword or as a track for an instrument named "tempo".
    switch (block_) {
      case Block::Header:
        return readHeader(r);
      case Block::Instrument:
        return readInstrument(r);
      case Block::Pattern:
        return readTrack(r);
    }
  }

  void readSong(const LineReader& r) {
    if (sawSong_) r.fail("a song file holds one song");
    r.expectCount(2, 2, "song \"Name\"");
    sawSong_ = true;
    song_.name = r.word(1);
    song_.file = file_;
    song_.line = r.lineNumber();
    // Derived from the name, so a song without a 'seed' line still gets the same random choices on
    // each load.
    song_.seed = Random::mix(Random::hashName(song_.name));
  }

  void readHeader(const LineReader& r) {
    const std::string& key = r.word(0);
    if (key == "tempo") {
      r.expectCount(2, 2, "tempo BPM");
      song_.tempo = r.number(1, "tempo");
      // The range also keeps the tempo away from zero, as it divides in barSeconds and in the echo
      // delay.
      if (song_.tempo < 30 || song_.tempo > 300) r.fail("tempo must be 30 to 300 beats per minute");
    } else if (key == "meter") {
      r.expectCount(2, 2, "meter BEATS_PER_BAR");
      song_.meter = r.integer(1, "meter");
      // At least 1 because songEvents divides the grid by the meter.
      if (song_.meter < 1 || song_.meter > 16) r.fail("meter must be 1 to 16 beats");
    } else if (key == "swing") {
      song_.swing = static_cast<float>(r.number(1, "swing"));
      // The value is a fraction of a step: at 0.5 a swung step starts half a step late.
      if (song_.swing < 0 || song_.swing > 0.5f) r.fail("swing must be between 0 and 0.5");
    } else if (key == "humanize") {
      song_.humanize = static_cast<float>(r.number(1, "humanize"));
      if (song_.humanize < 0 || song_.humanize > 0.5f) r.fail("humanize must be between 0 and 0.5");
    } else if (key == "loudness") {
      song_.loudnessDb = static_cast<float>(r.number(1, "loudness"));
      if (song_.loudnessDb < -40 || song_.loudnessDb > -6) r.fail("loudness must be -40 to -6 dBFS");
    } else if (key == "gain") {
      r.expectCount(2, 2, "gain DB");
      song_.gainDb = static_cast<float>(r.number(1, "gain"));
      if (*song_.gainDb < -60 || *song_.gainDb > 40) r.fail("gain must be -60 to 40 dB");
    } else if (key == "seed") {
      // Header lines can only come before the first block, so the seed is final before addLayer
      // derives any layer seed from it.
      song_.seed = static_cast<std::uint64_t>(r.integer(1, "seed"));
    } else if (key == "reverb") {
      readReverb(r);
    } else if (key == "echo") {
      readEcho(r);
    } else {
      r.fail("unknown song setting '" + key + "'");
    }
  }

  void readReverb(const LineReader& r) {
    // Starts from the defaults, so omitted keys keep theirs and a second 'reverb' line replaces
    // the first as a whole.
    ReverbSettings v;
    for (size_t i = 1; i < r.size(); i += 2) {
      const std::string& key = r.word(i);
      const float x = static_cast<float>(r.number(i + 1, key.c_str()));
      if (key == "decay")
        v.decay = x;
      else if (key == "damp")
        v.damp = x;
      else if (key == "predelay")
        v.predelay = x;
      else if (key == "width")
        v.width = x;
      else
        r.fail("unknown reverb setting '" + key + "' (decay, damp, predelay, width)");
    }
    if (v.decay <= 0 || v.decay > 20) r.fail("reverb decay must be between 0 and 20 seconds");
    song_.reverb = v;
  }

  void readEcho(const LineReader& r) {
    EchoSettings e;
    // The delay stays in beats until resolve, because a 'tempo' line may still follow. It is reset
    // here so that a second 'echo' line does not inherit the first one's delay.
    echoBeats_ = 0.75;
    // No step in the loop header: 'pingpong' takes one word, the other settings two.
    for (size_t i = 1; i < r.size();) {
      const std::string& key = r.word(i);
      if (key == "pingpong") {
        e.pingPong = true;
        ++i;
        continue;
      }
      const float x = static_cast<float>(r.number(i + 1, key.c_str()));
      if (key == "delay")
        echoBeats_ = x;
      else if (key == "feedback")
        e.feedback = x;
      else if (key == "damp")
        e.damp = x;
      else
        r.fail("unknown echo setting '" + key + "' (delay in beats, feedback, damp, pingpong)");
      i += 2;
    }
    if (echoBeats_ <= 0 || e.feedback < 0 || e.feedback > 0.95f)
      r.fail("echo needs delay > 0 beats and feedback between 0 and 0.95");
    song_.echo = e;
  }

  void openInstrument(const LineReader& r) {
    r.expectCount(2, 2, "instrument NAME");
    if (instrumentIndex_.count(r.word(1))) r.fail("instrument '" + r.word(1) + "' is defined twice");
    // Taken before the push below, so the size is the index the new instrument will get.
    instrumentIndex_[r.word(1)] = static_cast<int>(song_.instruments.size());
    Instrument inst;
    inst.name = r.word(1);
    song_.instruments.push_back(inst);
    block_ = Block::Instrument;
  }

  void addLayer() {
    Instrument& inst = song_.instruments.back();
    Patch p;
    // Gives each layer its own seed from its place in the file: the first instrument adds 132 and
    // 133 for its first two layers, the second starts at 263. Reordering instruments or layers
    // therefore changes their seeds. The current instrument is already in the list and counts in
    // its size.
    p.seed = Random::mix(song_.seed + song_.instruments.size() * 131 + inst.layers.size() + 1);
    inst.layers.push_back(p);
  }

  void readInstrument(const LineReader& r) {
    Instrument& inst = song_.instruments.back();
    const std::string& key = r.word(0);
    if (key == "layer") {
      r.expectCount(1, 1, "layer");
      addLayer();
    } else if (key == "volume") {
      r.expectCount(2, 2, "volume DB");
      inst.volumeDb = static_cast<float>(r.number(1, "volume"));
    } else if (key == "legato") {
      r.expectCount(2, 2, "legato 0..1");
      inst.legato = static_cast<float>(r.number(1, "legato"));
      if (inst.legato <= 0 || inst.legato > 1) r.fail("legato must be above 0 and at most 1");
    } else if (key == "send") {
      r.expectCount(3, 3, "send reverb|echo AMOUNT");
      const float v = static_cast<float>(r.number(2, "send amount"));
      if (v < 0 || v > 2) r.fail("send amount must be 0 to 2");
      if (r.word(1) == "reverb")
        inst.reverbSend = v;
      else if (r.word(1) == "echo")
        inst.echoSend = v;
      else
        r.fail("send goes to 'reverb' or 'echo', not '" + r.word(1) + "'");
    } else if (key == "note") {
      r.expectCount(2, 2, "note NAME");
      inst.hitNote = noteNumber(r.word(1));
      if (inst.hitNote < 0) r.fail("'" + r.word(1) + "' is not a note name (like C4, F#3, Bb2)");
    } else {
      // An instrument without a 'layer' line gets its first layer from its first patch keyword. An
      // explicit 'layer' at the top does the same job, so no empty extra layer appears.
      if (inst.layers.empty()) addLayer();
      if (!parsePatchLine(inst.layers.back(), r)) r.fail("unknown instrument keyword '" + key + "'");
    }
  }

  void openPattern(const LineReader& r) {
    PendingPattern p;
    p.pattern.name = r.word(1);
    p.line = r.lineNumber();
    for (size_t i = 2; i < r.size(); i += 2) {
      const std::string& key = r.word(i);
      const int v = r.integer(i + 1, key.c_str());
      if (key == "bars") {
        if (v < 1 || v > 64) r.fail("bars must be 1 to 64");
        p.pattern.bars = v;
        p.barsGiven = true;
      } else if (key == "grid") {
        if (v < 1 || v > 64) r.fail("grid must be 1 to 64 steps per bar");
        p.pattern.grid = v;
      } else {
        r.fail("expected: pattern NAME [bars N] [grid STEPS_PER_BAR]");
      }
    }
    // Sections find patterns by name through a map, where a second pattern of the same name would
    // replace the first.
    for (const PendingPattern& other : patterns_)
      if (other.pattern.name == p.pattern.name) r.fail("pattern '" + p.pattern.name + "' is defined twice");
    patterns_.push_back(std::move(p));
    block_ = Block::Pattern;
  }

  void readTrack(const LineReader& r) {
    PendingPattern& p = patterns_.back();
    size_t first = 1;
    // Continuation tokens join the same list, so a '-' at the start of an '&' line can hold the
    // last note of the line above.
    if (r.word(0) == "&") {
      if (p.tracks.empty()) r.fail("'&' continues a track, but there is none above");
    } else {
      // Any other first word is taken as an instrument name and checked only in buildPattern.
      // Naming an instrument twice makes two tracks that play together.
      p.tracks.push_back({r.word(0), {}, r.lineNumber()});
    }
    for (size_t i = first; i < r.size(); ++i) p.tracks.back().tokens.push_back(r.word(i));
  }

  void readSection(const LineReader& r) {
    if (r.size() < 3) r.fail("expected: section NAME PATTERN[@SEMITONES] ...");
    PendingSection s;
    s.name = r.word(1);
    s.line = r.lineNumber();
    for (size_t i = 2; i < r.size(); ++i) {
      const std::string& w = r.word(i);
      // 'bars' is reserved here, so a pattern of that name cannot be played. "section A bars 4"
      // lists no pattern and gives four bars without notes.
      if (w == "bars") {
        s.bars = r.integer(i + 1, "bars");
        if (s.bars < 1 || s.bars > 256) r.fail("bars must be 1 to 256");
        ++i;
        continue;
      }
      const size_t at = w.find('@');
      int transpose = 0;
      if (at != std::string::npos) {
        double t = 0;
        // Rejects fractions and large values before the cast to int, which would cut or overflow
        // them.
        if (!parseNumber(w.substr(at + 1), t) || t != std::floor(t) || std::fabs(t) > 48)
          r.fail("transpose in '" + w + "' must be whole semitones, -48 to 48");
        transpose = static_cast<int>(t);
      }
      // "chords@-2" becomes "chords" and -2. Without '@', at is npos and substr keeps the whole
      // word.
      s.refs.emplace_back(w.substr(0, at), transpose);
    }
    for (const PendingSection& other : sections_)
      if (other.name == s.name) r.fail("section '" + s.name + "' is defined twice");
    sections_.push_back(std::move(s));
  }

  void readArrange(const LineReader& r) {
    if (r.size() < 2) r.fail("expected: arrange SECTION ...");
    // Several 'arrange' lines add up in file order. Each name keeps its own line for the
    // unknown-section error.
    for (size_t i = 1; i < r.size(); ++i) arrangement_.emplace_back(r.word(i), r.lineNumber());
  }

  // ---- resolving names and building tracks ----

  void resolve() {
    // Beats to seconds, now that the tempo is final: 0.75 beats at 120 BPM is 0.375 s.
    if (song_.echo) song_.echo->delay = static_cast<float>(echoBeats_ * 60.0 / song_.tempo);
    // Reached by an instrument that has only settings such as 'volume' or 'note', as those create
    // no layer.
    for (Instrument& inst : song_.instruments)
      if (inst.layers.empty()) failAt(song_.line, "instrument '" + inst.name + "' has no layer");
    std::map<std::string, int> patternIndex;
    // Patterns come first because buildSection reads their final bar counts, which buildPattern
    // may have to derive.
    for (PendingPattern& p : patterns_) {
      buildPattern(p);
      patternIndex[p.pattern.name] = static_cast<int>(song_.patterns.size());
      song_.patterns.push_back(std::move(p.pattern));
    }
    std::map<std::string, int> sectionIndex;
    for (const PendingSection& s : sections_) {
      sectionIndex[s.name] = static_cast<int>(song_.sections.size());
      song_.sections.push_back(buildSection(s, patternIndex));
    }
    if (arrangement_.empty()) failAt(song_.line, "song \"" + song_.name + "\" has no 'arrange' line");
    for (const auto& [name, line] : arrangement_) {
      auto it = sectionIndex.find(name);
      if (it == sectionIndex.end()) failAt(line, "unknown section '" + name + "'");
      song_.arrangement.push_back(it->second);
    }
    // Needs the whole arrangement. At 120 BPM in 4/4 a bar lasts 2 s, so 300 bars just fit.
    if (song_.loopSeconds() > kMaxSongSeconds)
      failAt(song_.line, "song \"" + song_.name + "\" lasts " + std::to_string(int(song_.loopSeconds())) +
                             " s; a song may last at most " + std::to_string(int(kMaxSongSeconds)) + " s");
  }

  Section buildSection(const PendingSection& s, const std::map<std::string, int>& index) const {
    Section out;
    out.name = s.name;
    int longest = 0;
    for (const auto& [name, transpose] : s.refs) {
      auto it = index.find(name);
      if (it == index.end()) failAt(s.line, "unknown pattern '" + name + "'");
      out.patterns.push_back({it->second, transpose});
      longest = std::max(longest, song_.patterns[static_cast<size_t>(it->second)].bars);
    }
    // Without 'bars' the longest pattern decides. With patterns of 4 and 2 bars the section lasts
    // 4 and the shorter one plays twice.
    out.bars = s.bars > 0 ? s.bars : longest;
    for (const PatternRef& ref : out.patterns) {
      const Pattern& p = song_.patterns[static_cast<size_t>(ref.pattern)];
      // Patterns of 4 and 3 bars fail by default, as 4 % 3 is 1, but "bars 12" fits both. The
      // divisor is never 0: given bars are at least 1, and derived ones come from a track with at
      // least one step.
      if (out.bars % p.bars != 0)
        failAt(s.line, "section '" + s.name + "' lasts " + std::to_string(out.bars) + " bars; pattern '" + p.name +
                           "' (" + std::to_string(p.bars) + " bars) does not fit it a whole number of times");
    }
    return out;
  }

  void buildPattern(PendingPattern& pending) {
    Pattern& p = pending.pattern;
    int longest = 0;
    for (const PendingTrack& t : pending.tracks) {
      auto it = instrumentIndex_.find(t.instrument);
      if (it == instrumentIndex_.end()) failAt(t.line, "unknown instrument '" + t.instrument + "'");
      Track track = buildTrack(t, p.grid, song_.instruments[static_cast<size_t>(it->second)]);
      track.instrument = it->second;
      longest = std::max(longest, track.steps);
      // Built tracks keep the order of pending.tracks, so the loop below can use one index for
      // both and report the right line.
      p.tracks.push_back(std::move(track));
    }
    // Must precede the bar count: with no track, longest is 0 and the pattern would get 0 bars.
    if (p.tracks.empty()) failAt(pending.line, "pattern '" + p.name + "' has no track");
    // Rounds up to whole bars: 20 steps on a grid of 16 give (20 + 15) / 16 = 2 bars. Such a track
    // is then refused below, since 32 steps are no whole number of repeats of 20.
    if (!pending.barsGiven) p.bars = (longest + p.grid - 1) / p.grid;
    const int steps = p.bars * p.grid;
    for (size_t i = 0; i < p.tracks.size(); ++i) {
      const Track& t = p.tracks[i];
      if (t.steps > steps || steps % t.steps != 0)
        failAt(pending.tracks[i].line, "track '" + pending.tracks[i].instrument + "' has " + std::to_string(t.steps) +
                                           " steps; pattern '" + p.name + "' has " + std::to_string(steps) +
                                           ", which must be a whole number of repeats of it");
    }
  }

  Track buildTrack(const PendingTrack& t, int grid, const Instrument& inst) const {
    Track track;
    int step = 0;
    // Points into track.notes, which may move when it grows, so it is set again after every push.
    StepNote* last = nullptr;  // the note a '-' extends
    for (const std::string& tok : t.tokens) {
      if (tok == "|") {
        // Only the position is checked, so a bar line may also open or close the track. It takes
        // no step and does not end a held note.
        if (step % grid != 0)
          failAt(t.line,
                 "bar line after step " + std::to_string(step) + "; bars have " + std::to_string(grid) + " steps");
        continue;
      }
      if (tok == "-") {
        if (!last) failAt(t.line, "'-' at step " + std::to_string(step + 1) + " holds no note");
        // Length starts at 1, so "C2 - -" makes one note of 3 steps.
        ++last->length;
      } else if (tok == ".") {
        // A rest ends the hold; a '-' after it is an error.
        last = nullptr;
      } else {
        track.notes.push_back(parseStep(tok, step, inst, t.line));
        last = &track.notes.back();
      }
      ++step;
    }
    if (step == 0) failAt(t.line, "track '" + t.instrument + "' has no steps");
    track.steps = step;
    return track;
  }

  StepNote parseStep(std::string tok, int step, const Instrument& inst, int line) const {
    StepNote n;
    n.step = step;
    // Matched as whole tokens before any suffix is cut, so "x!" is no accented hit: it loses its
    // '!' and then fails as a note name.
    if (tok == "x" || tok == "X" || tok == "o") {
      n.hit = true;
      n.midi = {inst.hitNote};
      n.velocity = tok == "X" ? 1.0f : tok == "o" ? 0.45f : 0.8f;
      return n;
    }
    // The suffix sits at the end of the token and sets the velocity of the whole chord, as in
    // "C4+E4!".
    if (!tok.empty() && (tok.back() == '!' || tok.back() == '?')) {
      n.velocity = tok.back() == '!' ? 1.0f : 0.5f;
      tok.pop_back();
    }
    size_t start = 0;
    // The '<=' lets an empty last piece through to noteNumber, so "C4+" is refused instead of
    // passing as C4. For "C4+E4" the pieces start at 0 and 3, and start = 6 ends the loop.
    while (start <= tok.size()) {
      size_t plus = tok.find('+', start);
      if (plus == std::string::npos) plus = tok.size();
      const int midi = noteNumber(std::string_view(tok).substr(start, plus - start));
      if (midi < 0)
        failAt(line,
               "'" + tok + "' at step " + std::to_string(step + 1) + " is not a note, chord, 'x', '.', '-' or '|'");
      n.midi.push_back(midi);
      start = plus + 1;
    }
    return n;
  }

  // A reference, so the caller's string must outlive the parser.
  const std::string& file_;
  SongDesc song_;
  bool sawSong_ = false;
  Block block_ = Block::Header;
  double echoBeats_ = 0.75;
  std::map<std::string, int> instrumentIndex_;
  std::vector<PendingPattern> patterns_;
  std::vector<PendingSection> sections_;
  std::vector<std::pair<std::string, int>> arrangement_;
};

}  // namespace

Result<SongDesc> parseSongFile(std::string_view text, const std::string& file) {
  // Only DescriptionError becomes a failed Result; other exceptions, such as running out of
  // memory, pass to the caller.
  try {
    return SongParser(file).parse(text);
  } catch (const DescriptionError& e) {
    return Result<SongDesc>::failure(e.message);
  }
}

}  // namespace gr::audio
