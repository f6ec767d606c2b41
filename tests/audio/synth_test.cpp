// The synthesizer: malformed descriptions are refused with file, line and cause;
// the same description renders the same samples; envelopes and loops join cleanly.
#include <gtest/gtest.h>

#include "platform/audio/layer_render.h"
#include "platform/audio/song_desc.h"
#include "platform/audio/song_render.h"
#include "platform/audio/sound_desc.h"
#include "platform/audio/sound_render.h"

namespace gr::audio {
namespace {

// Takes the audio code from text to samples by feeding descriptions straight to the parsers.
// Malformed sounds and songs share one table shape, which pairs the source text with the part of
// the message that must come back. Good text is parsed and then rendered to clips or turned into
// timed note events, whose values are checked. The envelope is tested on its own as a function of
// time.
struct BadCase {
  const char* text;
  const char* expected;  // part of the message
};

// Lines count from 1, so 'atack' on the fourth line is reported at 4. A missing 'length' has no
// line of its own and is reported at the 'sound' line, 1, not at the loop line that calls for it.
TEST(SoundDescription, MalformedFilesNameFileLineAndCause) {
  const BadCase cases[] = {
      {"sound \"A\"\n  layer\n  wave sine\n  atack 0.1\n", "bad.sound:4: unknown keyword 'atack'"},
      {"sound \"A\"\n  wave organ\n", "bad.sound:2: unknown wave 'organ'"},
      {"sound \"A\"\n  freq 440 -> 880\n", "bad.sound:2: a sweep with '->' needs 'over SECONDS'"},
      {"sound \"A\"\n  decay fast\n", "bad.sound:2: decay must be a number, not 'fast'"},
      {"  wave sine\n", "bad.sound:1: 'wave' before the first 'sound \"Name\"'"},
      {"sound \"A\"\n  loop 0.2\n  wave sine\n", "bad.sound:1: loopable sound \"A\" needs a 'length'"},
      {"sound \"A\n", "bad.sound:1: unterminated quoted name"},
      {"sound \"A\"\n  filter lowpass x2 -> 800 over 1\n", "bad.sound:2: filter sweep mixes Hz"},
  };
  for (const BadCase& c : cases) {
    auto parsed = parseSoundFile(c.text, "bad.sound");
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << parsed.error();
  }
}

constexpr const char* kSongHeader = "song \"T\"\ntempo 120\ninstrument lead\n  wave sine\n";

TEST(SongDescription, MalformedFilesNameFileLineAndCause) {
  const BadCase cases[] = {
      {"pattern p\n  lead C4 D4 Q4 .\nsection s p\narrange s\n", "bad.song:6: 'Q4' at step 3 is not a note"},
      {"pattern p\n  bass C2 . . .\nsection s p\narrange s\n", "bad.song:6: unknown instrument 'bass'"},
      {"pattern p\n  lead . - . .\nsection s p\narrange s\n", "bad.song:6: '-' at step 2 holds no note"},
      {"pattern p\n  lead C4 . . | .\nsection s p\narrange s\n", "bad.song:6: bar line after step 3"},
      {"pattern p bars 1 grid 4\n  lead C4 . .\nsection s p\narrange s\n", "bad.song:6: track 'lead' has 3 steps"},
      {"pattern p\n  lead C4\nsection s q\narrange s\n", "bad.song:7: unknown pattern 'q'"},
      {"pattern p\n  lead C4\nsection s p\narrange s t\n", "bad.song:8: unknown section 't'"},
      {"pattern p\n  lead C4\nsection s p\n", "no 'arrange' line"},
  };
  for (const BadCase& c : cases) {
    auto parsed = parseSongFile(std::string(kSongHeader) + c.text, "bad.song");
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << parsed.error();
  }
}

TEST(SongDescription, NotesHoldsChordsAndRepeatsBecomeEvents) {
  auto song = parseSongFile(std::string(kSongHeader) +
                                "pattern p bars 2 grid 4\n  lead C4 - E4+G4 . \n"
                                "section s p@2\narrange s s\n",
                            "ok.song");
  ASSERT_TRUE(song.ok()) << song.error();
  EXPECT_EQ(song->totalBars(), 4);
  // The section's 2 bars are arranged twice, which makes 4. At tempo 120 a beat lasts 0.5 s, so 4
  // bars of 4 beats take 16 * 0.5 = 8 s.
  EXPECT_DOUBLE_EQ(song->loopSeconds(), 8.0);
  const auto events = songEvents(song.value());
  // 4 bars of a 1-bar track: C4 held 2 steps, then a two-note chord, each bar.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_NEAR(events[0].hz, midiToHz(62), 1e-9);  // C4 transposed up 2
  // C4 and its hold cover two steps of 0.5 s, and the note sounds for 0.9 of that, 0.9 s.
  EXPECT_NEAR(events[0].gate, 2 * 0.5 * 0.9, 1e-6);
  EXPECT_NEAR(events[1].start, 1.0, 1e-9);
  // Events 1 and 2 are the chord, both from step 3 of the first bar, so event 3 is the C4 that
  // opens the second bar at 2 s.
  EXPECT_NEAR(events[3].start, 2.0, 1e-9);
}

TEST(Synth, SameDescriptionRendersBitIdentically) {
  const char* text =
      "sound \"N\"\n  reverb decay 0.5 mix 0.3\n  echo delay 0.05 feedback 0.4 mix 0.3\n"
      "  layer\n  wave noise\n  adsr 0.001 0.1 0 0.05\n  filter bandpass 900 -> 300 over 0.1 q 3\n"
      "  layer\n  wave saw\n  unison 3 detune 20\n  freq 220 -> 110 over 0.1\n  adsr 0.01 0.1 0.5 0.1\n";
  // Parsed twice as well as rendered twice, so a noise seed that changed in either stage would
  // make the samples differ.
  auto a = parseSoundFile(text, "n.sound");
  auto b = parseSoundFile(text, "n.sound");
  ASSERT_TRUE(a.ok() && b.ok());
  const Clip first = renderSound(a->front());
  const Clip second = renderSound(b->front());
  // Two empty clips would compare equal, so the render must first be shown to have produced
  // something.
  ASSERT_GT(first.frames(), 0);
  EXPECT_EQ(first.samples, second.samples);
}

TEST(Synth, VariantsDifferAndKeepTheirNames) {
  auto sounds = parseSoundFile(
      "sound \"Knock\"\n  variants 3 pitch -2 2\n  wave noise\n  adsr 0.001 0.05 0 0.02\n"
      "  filter lowpass 1000\n",
      "k.sound");
  ASSERT_TRUE(sounds.ok()) << sounds.error();
  // One 'sound' block with 'variants 3' parses into three separate sounds, numbered from 1 after
  // the given name.
  ASSERT_EQ(sounds->size(), 3u);
  EXPECT_EQ((*sounds)[0].name, "Knock 1");
  EXPECT_EQ((*sounds)[2].name, "Knock 3");
  EXPECT_NE(renderSound((*sounds)[0]).samples, renderSound((*sounds)[1]).samples);
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
  // The last argument below is the gate, 1.0 s. Halfway up the 0.1 s attack the level is 0.5, at
  // its end 1.0, and after the decay it holds at 0.5. Release runs from 1.0 to 1.2, so 1.1 lies
  // below the sustain level and 1.201 is past the end, where the value must be exactly 0.
  const Envelope env{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  EXPECT_NEAR(envelopeAt(env, 0.05, 1.0), 0.5f, 1e-6);
  EXPECT_NEAR(envelopeAt(env, 0.1, 1.0), 1.0f, 1e-6);
  EXPECT_NEAR(envelopeAt(env, 0.5, 1.0), 0.5f, 1e-6);
  EXPECT_LT(envelopeAt(env, 1.1, 1.0), 0.5f);
  EXPECT_EQ(envelopeAt(env, 1.201, 1.0), 0.0f);
}

}  // namespace
}  // namespace gr::audio
