// The mixer through the null output: group levels in decibels, one-shots that end
// and free their voice, loops, stops, stale ids, clips still rendering, soft clip.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_output.h"
#include "platform/audio/decibel.h"
#include "platform/audio/mixer.h"

namespace gr::audio {
namespace {

ClipHandle constantClip(const char* name, double seconds, float value) {
  Clip c;
  c.name = name;
  c.samples.assign(static_cast<size_t>(secondsToFrames(seconds)) * kChannels, value);
  return ClipAsset::fromClip(std::move(c));
}

class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer;
  NullOutput out{mixer};
  float lastLeft() const { return out.captured()[out.captured().size() - 2]; }
};

TEST_F(MixerTest, GroupLevelsAreDecibels) {
  struct Case {
    float db;
    float gain;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-6.02f, 0.5f}, {-10.46f, 0.3f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}};
  const ClipHandle tone = constantClip("tone", 10.0, 0.5f);
  const VoiceId music = mixer.play({.clip = tone, .group = MixGroup::Music, .loop = true});
  out.startCapture();
  for (const Case& c : cases) {
    EXPECT_TRUE(mixer.setParameter("musicVolume", c.db));
    out.advance(0.05);  // past the ramp to the new level
    EXPECT_NEAR(lastLeft(), 0.5f * c.gain, 0.002f) << c.db << " dB";
    EXPECT_FLOAT_EQ(*mixer.parameter("musicVolume"), c.db);
  }
  // The other group is untouched by it.
  mixer.stop(music);
  mixer.play({.clip = tone, .group = MixGroup::Sound, .loop = true});
  out.advance(0.05);
  EXPECT_NEAR(lastLeft(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(*mixer.parameter("soundVolume"), 0.0f);
  EXPECT_FALSE(mixer.setParameter("masterVolume", -3.0f));
  EXPECT_FALSE(mixer.parameter("masterVolume"));
}

TEST_F(MixerTest, OneShotEndsAndFreesItsVoice) {
  const ClipHandle blip = constantClip("blip", 0.1, 0.25f);
  for (int round = 0; round < 3 * Mixer::kMaxVoices; ++round) {  // more than there are voices
    const VoiceId v = mixer.play({.clip = blip});
    ASSERT_TRUE(v.valid()) << "round " << round;
    out.advance(0.05);
    EXPECT_TRUE(mixer.isPlaying(v));
    out.advance(0.06);
    EXPECT_FALSE(mixer.isPlaying(v));
    EXPECT_EQ(mixer.activeVoices(), 0);
  }
  EXPECT_EQ(blip.use_count(), 1);  // the mixer let go of the clip
}

TEST_F(MixerTest, LoopKeepsPlayingUntilStopped) {
  const VoiceId v = mixer.play({.clip = constantClip("hum", 0.1, 0.25f), .loop = true});
  out.startCapture();
  out.advance(1.0);
  EXPECT_TRUE(mixer.isPlaying(v));
  EXPECT_NEAR(lastLeft(), 0.25f, 1e-6f);
  EXPECT_LE(mixer.secondsPlayed(v), 0.1);  // wrapped round to the start

  mixer.stop(v);
  EXPECT_FALSE(mixer.isPlaying(v));  // at once, for the game
  out.advance(0.02);
  EXPECT_EQ(lastLeft(), 0.0f);  // and after a short fade, for the ear
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, LoopSwitchedOffEndsAtTheClipEnd) {
  const VoiceId v = mixer.play({.clip = constantClip("hum", 0.1, 0.25f), .loop = true});
  out.advance(0.25);
  mixer.setLoop(v, false);
  out.advance(0.1);
  EXPECT_FALSE(mixer.isPlaying(v));
}

TEST_F(MixerTest, StaleIdsDoNotReachANewVoice) {
  const VoiceId old = mixer.play({.clip = constantClip("a", 0.02, 0.25f)});
  out.advance(0.05);
  const VoiceId fresh = mixer.play({.clip = constantClip("b", 1.0, 0.25f)});
  ASSERT_EQ(fresh.slot, old.slot);  // the slot is reused...
  mixer.stop(old);                  // ...but the old id no longer reaches it
  mixer.setVolume(old, 0.0f);
  out.advance(0.05);
  EXPECT_FALSE(mixer.isPlaying(old));
  EXPECT_TRUE(mixer.isPlaying(fresh));
  EXPECT_EQ(mixer.voices().front().volume, 1.0f);
}

TEST_F(MixerTest, AClipStillRenderingStartsFromItsBeginningWhenPublished) {
  auto pending = std::make_shared<ClipAsset>("song", 0.5, true, true);
  const VoiceId v = mixer.play({.clip = pending, .group = MixGroup::Music, .loop = true});
  out.startCapture();
  out.advance(0.2);
  EXPECT_TRUE(mixer.isPlaying(v));
  EXPECT_EQ(lastLeft(), 0.0f);
  EXPECT_EQ(mixer.secondsPlayed(v), 0.0);
  Clip c;
  c.name = "song";
  c.samples.assign(static_cast<size_t>(secondsToFrames(0.5)) * 2, 0.3f);
  pending->publish(std::make_shared<const Clip>(std::move(c)));
  out.advance(0.1);
  EXPECT_NEAR(lastLeft(), 0.3f, 1e-6f);
  EXPECT_NEAR(mixer.secondsPlayed(v), 0.1, 0.01);
}

// Sound effects are held as 16-bit: each sample is the nearest step of 1/32767,
// full scale and silence exact, beyond full scale held at it.
TEST(PackedClip, SamplesRoundToTheNearest16BitStep) {
  struct Case {
    float in;
    std::int16_t packed;
  };
  const Case cases[] = {{0.0f, 0},
                        {1.0f, 32767},
                        {-1.0f, -32767},
                        {0.5f, 16384},
                        {1.0f / 32767.0f, 1},
                        {0.4f / 32767.0f, 0},
                        {-0.6f / 32767.0f, -1},
                        {2.5f, 32767},
                        {-7.0f, -32767}};
  for (const Case& c : cases) EXPECT_EQ(packSample(c.in), c.packed) << c.in;
  for (float v = -1.0f; v <= 1.0f; v += 0.0137f) EXPECT_NEAR(unpackSample(packSample(v)), v, 0.5f / kPackedScale) << v;
}

// A packed clip plays, loops and ends as the float clip of the values it holds.
TEST_F(MixerTest, APackedClipPlaysTheSamplesItHolds) {
  Clip ramp;
  ramp.name = "ramp";
  const long long frames = secondsToFrames(0.03);
  for (long long i = 0; i < frames; ++i)
    for (int ch = 0; ch < kChannels; ++ch) ramp.samples.push_back(0.7f * float(i) / float(frames) - 0.2f * float(ch));
  const Clip packed = packClip(ramp);
  ASSERT_TRUE(packed.samples.empty());
  ASSERT_EQ(packed.frames(), ramp.frames());
  ramp.samples = packed.floatSamples();
  std::vector<float> played[2];
  int which = 0;
  for (const Clip* clip : {&packed, static_cast<const Clip*>(&ramp)}) {
    Mixer m;
    NullOutput o{m};
    o.startCapture();
    const VoiceId v = m.play({.clip = ClipAsset::fromClip(*clip), .loop = true});
    o.advance(0.08);  // more than two passes
    m.setLoop(v, false);
    o.advance(0.05);
    EXPECT_FALSE(m.isPlaying(v)) << "ends at the clip's end once its loop is off";
    played[which++] = o.captured();
  }
  EXPECT_EQ(played[0], played[1]);
}

TEST_F(MixerTest, VoicesRunOutWithoutDisturbingThosePlaying) {
  const ClipHandle hum = constantClip("hum", 1.0, 0.001f);
  for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.play({.clip = hum, .loop = true}).valid());
  EXPECT_FALSE(mixer.play({.clip = hum}).valid());
  out.advance(0.1);
  EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, LoudMixesAreSoftClippedBelowFullScale) {
  const ClipHandle loud = constantClip("loud", 1.0, 0.6f);
  for (int i = 0; i < 4; ++i) mixer.play({.clip = loud});
  out.startCapture();
  out.advance(0.05);
  EXPECT_LT(lastLeft(), 1.0f);
  EXPECT_GT(lastLeft(), 0.8f);
  EXPECT_FLOAT_EQ(softClip(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(softClip(-3.0f), -softClip(3.0f));
}

}  // namespace
}  // namespace gr::audio
