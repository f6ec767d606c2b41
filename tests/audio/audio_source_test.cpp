// AudioSource in a running headless engine: clamped volume, one-shots, loops,
// stop, and sources that stop with their object; clip names from scene data.
#include <gtest/gtest.h>

#include "content_clips.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "test_engine.h"

namespace gr {
namespace {

// gtest builds a new fixture for each test, so no engine, object or voice carries over. Only the
// clip library behind contentLibrary() is shared by the tests of one process.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs once per test, so registering the same components repeatedly in one process has to
    // work.
    registerAudioComponents();
    audio = &t->addSubsystem<AudioEngine>(audio::test::contentLibrary(), AudioConfig{.mute = false, .headless = true});
    t.emptyScene();
  }
  // Each call puts its source on a new object, so two sources in one test can be destroyed or
  // deactivated separately.
  AudioSource& makeSource(const char* clipName, bool looping = false) {
    GameObject& o = t->createObject("Speaker");
    auto* s = o.addComponent<AudioSource>();
    auto c = audio->clip(clipName);
    EXPECT_TRUE(c.ok()) << c.error();
    s->clip = c.value();
    s->loop = looping;
    return *s;
  }
  test::TestEngine t;
  // Set in SetUp from the reference addSubsystem returns; the fixture never deletes it.
  AudioEngine* audio = nullptr;
};

TEST_F(AudioSourceTest, VolumeIsClampedOnEveryWrite) {
  struct Case {
    float written, read;
  };
  const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
  AudioSource& s = makeSource("Pop");
  for (const Case& c : cases) {
    s.volume = c.written;
    EXPECT_FLOAT_EQ(s.volume, c.read) << c.written;
  }
  // Compound assignment has to clamp like a plain write: 0.3 - 0.5 = -0.2 is read as 0, and adding
  // 2 to that is read as 1.
  s.volume = 0.3f;
  s.volume -= 0.5f;  // a fade-out step past the bottom
  EXPECT_FLOAT_EQ(s.volume, 0.0f);
  s.volume += 2.0f;
  EXPECT_FLOAT_EQ(s.volume, 1.0f);
}

TEST_F(AudioSourceTest, OneShotPlaysItsLengthThenFreesTheVoice) {
  AudioSource& s = makeSource("Pop");
  // Guards the check after the first step: a clip that ended within that step would already read
  // as not playing.
  ASSERT_GT(s.clipLength(), 0.1);
  s.playOnce();
  t.step();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio->mixer().voices().front().clip, "Pop");
  t.stepSeconds(s.clipLength() + 0.05);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingUntilStopped) {
  AudioSource& s = makeSource("Hole Hum", true);
  s.play();
  // A one-shot would have ended after the first of these three lengths, so still playing here
  // proves the loop.
  t.stepSeconds(3 * s.clipLength());
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  // The source reports the stop at once, while the mixer's voice count is read only after a step,
  // which gives the voice time to fade out.
  EXPECT_FALSE(s.isPlaying());
  t.step();
  EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, VolumeAndGroupReachTheMixer) {
  AudioSource& s = makeSource("Hole Hum", true);
  s.output = audio::MixGroup::Music;
  s.play();
  // Written after play(), so the change has to reach a voice that already exists.
  s.volume = 0.25f;
  t.step();
  const auto voices = audio->mixer().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
  EXPECT_EQ(voices[0].group, audio::MixGroup::Music);
}

TEST_F(AudioSourceTest, PlayOnceOfAnotherClipOverlapsAndPlayRestarts) {
  AudioSource& s = makeSource("Hole Hum", true);
  s.play();
  // The one-shot gets its own voice and must leave s.clip alone, as the last check confirms. It
  // also has to outlast both steps for the second count of 2 to hold.
  s.playOnce(audio->clip("Jump 2").value());
  t.step();
  EXPECT_EQ(audio->mixer().activeVoices(), 2);
  s.play();  // from the start again: still one voice for its own clip
  t.step();
  EXPECT_EQ(audio->mixer().activeVoices(), 2);
  EXPECT_EQ(s.clip.name, "Hole Hum");
}

// Pieces of a scene that each start its music as they first run start it once: the
// voice of the frame's first play is kept (no second song stream), a later frame's
// play restarts it, and so does a play of another clip.
TEST_F(AudioSourceTest, PlaysInTheFrameTheClipStartedKeepThatStart) {
  AudioSource& s = makeSource("Hole Hum", true);
  // Ids are compared because a restart also leaves exactly one voice; only a new id tells it from
  // a kept one.
  const auto voiceIds = [this] {
    std::vector<audio::VoiceId> ids;
    for (const audio::VoiceInfo& v : audio->mixer().voices()) ids.push_back(v.id);
    return ids;
  };
  s.play();
  const std::vector<audio::VoiceId> first = voiceIds();
  ASSERT_EQ(first.size(), 1u);
  s.play();
  EXPECT_EQ(voiceIds(), first) << "the same frame";
  t.step();
  s.play();
  ASSERT_EQ(voiceIds().size(), 1u);
  EXPECT_NE(voiceIds(), first) << "a later frame restarts";
  const std::vector<audio::VoiceId> second = voiceIds();
  // No step since the last play, so only the change of clip can explain a new voice here.
  s.clip = audio->clip("Jump 2").value();
  s.play();
  ASSERT_EQ(voiceIds().size(), 1u);
  EXPECT_NE(voiceIds(), second) << "another clip in the same frame";
  EXPECT_EQ(audio->mixer().voices().front().clip, "Jump 2");
}

TEST_F(AudioSourceTest, SourceStopsWhenItsObjectIsDestroyedOrDeactivated) {
  AudioSource& a = makeSource("Chaser Grind", true);
  AudioSource& b = makeSource("Hole Hum", true);
  a.play();
  b.play();
  t.step();
  ASSERT_EQ(audio->mixer().activeVoices(), 2);
  // The source goes with its object, so from here the test counts mixer voices and does not touch
  // a again.
  t->destroy(a.gameObject());
  t.step();
  EXPECT_EQ(audio->mixer().activeVoices(), 1);
  b.gameObject().setActive(false);
  t.step();
  EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
  AudioSource& s = makeSource("Pop");
  s.setEnabled(false);
  s.playOnce();
  s.play();
  t.step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SceneDataNamesClipsAndGroups) {
  // Nothing calls play(): playOnAwake alone must start the voice. The volume of 3 shows that
  // loading clamps as a write from code does.
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [{"name": "Hole", "components": [
      {"type": "AudioSource", "clip": "Hole Hum", "loop": true, "playOnAwake": true,
       "volume": 3, "output": "sound"}]}]})"));
  t.step();
  auto* s = t->find("Hole")->getComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume, 1.0f);

  // The misspelling is deliberate: the load must fail with a message that quotes the bad value and
  // names the field.
  const Result unknown = t.loadSceneText(R"({"objects": [{"name": "Gem", "components": [
      {"type": "AudioSource", "clip": "Gem Pickupp"}]}]})");
  ASSERT_FALSE(unknown);
  EXPECT_NE(unknown.message().find("\"Gem Pickupp\""), std::string::npos) << unknown.message();
  EXPECT_NE(unknown.message().find("clip"), std::string::npos) << unknown.message();

  const Result group = t.loadSceneText(R"({"objects": [{"name": "Cam", "components": [
      {"type": "AudioSource", "output": "musik"}]}]})");
  ASSERT_FALSE(group);
  EXPECT_NE(group.message().find("\"musik\""), std::string::npos) << group.message();
}

}  // namespace
}  // namespace gr
