// sound_desc.cpp -- the sound file parser: block keywords here, layer keywords
// in patch_parser.cpp.
#include "platform/audio/sound_desc.h"

#include <cmath>

#include "platform/audio/patch_parser.h"
#include "platform/audio/random.h"
#include "platform/audio/text_lines.h"

namespace gr::audio {

namespace {

// A count of 0 means the sound has no `variants` line. The default ranges (0 semitones, factor 1)
// change neither pitch nor decay, so a bare `variants 3` yields copies that differ by name and
// seed.
struct VariantSpec {
  int count = 0;
  float pitchLo = 0.0f, pitchHi = 0.0f;  // semitones
  float decayLo = 1.0f, decayHi = 1.0f;  // factors
};

// Settings may come in any order and go into a local copy that reaches the sound after the range
// check; `mix` is the exception, being a field of the sound itself. `pingpong` is a lone word, so
// it advances by one where the others advance by two.
void readEcho(SoundDesc& s, const LineReader& r) {
  EchoSettings e;
  for (size_t i = 1; i < r.size();) {
    const std::string& key = r.word(i);
    if (key == "pingpong") {
      e.pingPong = true;
      ++i;
      continue;
    }
    // The value is read before the key is recognised, so a stray last word is reported as lacking
    // a value, not as an unknown setting.
    const float v = static_cast<float>(r.number(i + 1, key.c_str()));
    if (key == "delay")
      e.delay = v;
    else if (key == "feedback")
      e.feedback = v;
    else if (key == "damp")
      e.damp = v;
    else if (key == "mix")
      s.echoMix = v;
    else
      r.fail("unknown echo setting '" + key + "' (delay, feedback, damp, mix, pingpong)");
    i += 2;
  }
  // Tested after the loop so that defaults and given values are judged together. A feedback below
  // 1 makes each repeat quieter than the one before.
  if (e.delay <= 0.0f || e.feedback < 0.0f || e.feedback > 0.95f)
    r.fail("echo needs delay > 0 and feedback between 0 and 0.95");
  s.echo = e;
}

void readReverb(SoundDesc& s, const LineReader& r) {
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
    else if (key == "mix")
      s.reverbMix = x;
    else
      r.fail("unknown reverb setting '" + key + "' (decay, damp, predelay, width, mix)");
  }
  if (v.decay <= 0.0f || v.decay > 20.0f) r.fail("reverb decay must be between 0 and 20 seconds");
  s.reverb = v;
}

void readVariants(VariantSpec& spec, const LineReader& r) {
  spec.count = r.integer(1, "variant count");
  if (spec.count < 1 || spec.count > 32) r.fail("variant count must be 1 to 32");
  for (size_t i = 2; i < r.size(); i += 3) {
    const std::string& key = r.word(i);
    const float lo = static_cast<float>(r.number(i + 1, key.c_str()));
    const float hi = static_cast<float>(r.number(i + 2, key.c_str()));
    if (key == "pitch") {
      spec.pitchLo = lo;
      spec.pitchHi = hi;
    } else if (key == "decay") {
      // The factors multiply the gate too, and a gate below 0 means "not set", so a negative
      // factor would change its meaning.
      if (lo <= 0.0f || hi <= 0.0f) r.fail("variant decay factors must be above 0");
      spec.decayLo = lo;
      spec.decayHi = hi;
    } else {
      r.fail("expected: variants N [pitch LO HI] [decay LO HI]");
    }
  }
}

// One variant: pitch shifted (and the filter with it), decays stretched, new noise.
SoundDesc makeVariant(const SoundDesc& base, const VariantSpec& spec, int index) {
  SoundDesc v = base;
  v.name = base.name + " " + std::to_string(index + 1);
  // Runs from 0 for the first variant to 1 for the last; a single variant takes the middle, which
  // also avoids dividing by zero. With 4 variants and pitch -3 to 3, the shifts are -3, -1, 1 and
  // 3 semitones, and 3 semitones is a frequency factor of about 1.19.
  const float f = spec.count == 1 ? 0.5f : static_cast<float>(index) / (spec.count - 1);
  const float semis = spec.pitchLo + (spec.pitchHi - spec.pitchLo) * f;
  const float factor = static_cast<float>(std::exp2(semis / 12.0));
  const float stretch = spec.decayLo + (spec.decayHi - spec.decayLo) * f;
  for (Patch& p : v.layers) {
    // A fixed frequency is in Hz and is multiplied by the factor, while a pitch sweep is in
    // semitones and is shifted by adding.
    if (p.fixedHz > 0.0f)
      p.fixedHz *= factor;
    else
      p.pitch.from += semis, p.pitch.to += semis;
    if (!p.cutoffTracksPitch) p.cutoff.from *= factor, p.cutoff.to *= factor;
    p.env.decay *= stretch;
    p.env.release *= stretch;
    // An unset gate stays negative; soundLayerGate then derives it from the decay stretched above.
    if (p.gate >= 0.0f) p.gate *= stretch;
    // The seed depends on the layer's own seed and the index alone, so parsing the same file again
    // gives the same noise.
    p.seed = Random::mix(p.seed + static_cast<std::uint64_t>(index) * 0x9E37u);
  }
  return v;
}

// Reads line by line into `current_`, which is empty until the first `sound` line; finishSound
// checks it and moves on to the next. `file_` is a reference, so the string passed in must outlive
// the parser, and parse() gives its list away, so it is meant for one call.
class SoundParser {
 public:
  explicit SoundParser(const std::string& file) : file_(file) {}

  std::vector<SoundDesc> parse(std::string_view text) {
    for (const TextLine& line : splitLines(text, file_)) readLine(line);
    // No further `sound` line follows the last sound, so it is closed here.
    finishSound();
    if (sounds_.empty()) throw DescriptionError{file_ + ": no sound in the file"};
    return std::move(sounds_);
  }

 private:
  void readLine(const TextLine& line) {
    LineReader r(file_, line);
    const std::string& key = r.word(0);
    if (key == "sound") {
      // The previous sound must be closed before `current_` and `variants_` are replaced, since
      // closing it uses both.
      finishSound();
      r.expectCount(2, 2, "sound \"Name\"");
      current_ = SoundDesc{};
      current_->name = r.word(1);
      current_->file = file_;
      current_->line = line.number;
      variants_ = VariantSpec{};
      return;
    }
    if (!current_) r.fail("'" + key + "' before the first 'sound \"Name\"'");
    SoundDesc& s = *current_;
    if (key == "layer") {
      r.expectCount(1, 1, "layer");
      startLayer();
    } else if (key == "length") {
      s.length = r.number(1, "length");
      if (s.length <= 0.0 || s.length > 120.0) r.fail("length must be between 0 and 120 seconds");
    } else if (key == "level") {
      s.levelDb = static_cast<float>(r.number(1, "level"));
      if (s.levelDb > 0.0f || s.levelDb < -60.0f) r.fail("level must be between -60 and 0 dBFS");
    } else if (key == "loop") {
      s.loopCrossfade = r.number(1, "loop crossfade");
      if (s.loopCrossfade < 0.0) r.fail("loop crossfade must not be negative");
    } else if (key == "echo") {
      readEcho(s, r);
    } else if (key == "reverb") {
      readReverb(s, r);
    } else if (key == "variants") {
      readVariants(variants_, r);
    } else {
      // A sound with one layer may leave out the `layer` line: its first patch keyword opens the
      // layer.
      if (s.layers.empty()) startLayer();
      if (!parsePatchLine(s.layers.back(), r)) r.fail("unknown keyword '" + key + "'");
    }
  }

  void startLayer() {
    Patch p;
    // Seeded from the sound's name and the layer's number, counted from 1, so layers get different
    // seed inputs and renaming a sound changes its noise.
    p.seed = Random::mix(Random::hashName(current_->name) + current_->layers.size() + 1);
    current_->layers.push_back(p);
  }

  // Holds the checks that need the whole sound, as `length` may come after `loop`. Their errors
  // point at the `sound` line. With no sound open, as at the first `sound` line, it does nothing.
  void finishSound() {
    if (!current_) return;
    SoundDesc& s = *current_;
    auto where = [&](const std::string& cause) { return DescriptionError{locate(file_, s.line, cause)}; };
    if (s.layers.empty()) throw where("sound \"" + s.name + "\" has no layer");
    if (s.loopCrossfade >= 0.0 && s.length <= 0.0) throw where("loopable sound \"" + s.name + "\" needs a 'length'");
    if (s.loopCrossfade >= 0.0 && s.loopCrossfade >= s.length)
      throw where("loop crossfade of \"" + s.name + "\" must be shorter than its length");
    // With variants the base sound itself is not kept: "Bump" with 4 variants leaves "Bump 1" to
    // "Bump 4" and no plain "Bump".
    if (variants_.count > 0) {
      for (int i = 0; i < variants_.count; ++i) sounds_.push_back(makeVariant(s, variants_, i));
    } else {
      sounds_.push_back(s);
    }
    current_.reset();
  }

  const std::string& file_;
  std::vector<SoundDesc> sounds_;
  std::optional<SoundDesc> current_;
  VariantSpec variants_;
};

}  // namespace

// A gate of 0 counts as set. Unset, an attack of 0.01 and a decay of 0.2 give 0.21 seconds.
double soundLayerGate(const Patch& layer) {
  return layer.gate >= 0.0f ? layer.gate : layer.env.attack + layer.env.decay;
}

// Parsing stops at the first DescriptionError, which becomes the failure result, so one bad sound
// rejects the whole file.
Result<std::vector<SoundDesc>> parseSoundFile(std::string_view text, const std::string& file) {
  try {
    return SoundParser(file).parse(text);
  } catch (const DescriptionError& e) {
    return Result<std::vector<SoundDesc>>::failure(e.message);
  }
}

}  // namespace gr::audio
