// Audio fades: one volume unit per second of game time, one step per frame, on the
// source's host; and the one-off sound that outlives the object it belonged to.
#include <gtest/gtest.h>

#include "content_audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "presentation/audio_source_extensions.h"
#include "test_engine.h"

namespace game::test {
namespace {

// A game component that hosts the fades of the source beside it, and runs a routine
// of its own that a fade must cut short.
class FadeHostProbe : public gr::Component {
 public:
  int ticks = 0;
  gr::Routine Ticking() {
    for (;;) {
      ++ticks;
      co_await gr::nextFrame();
    }
  }
};

class AudioFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gr::registerAudioComponents();
    t.emptyScene();
    gr::GameObject& camera = t->createObject("Main Camera");
    source = camera.addComponent<gr::AudioSource>();  // engine component first: not the host
    host = camera.addComponent<FadeHostProbe>();
  }
  // Frames until the fade's routine has ended (the host runs nothing else).
  int framesUntilDone(int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      t.step();
      if (t->routines().count() == 0) return frames;
    }
    return -1;
  }
  gr::test::TestEngine t;
  gr::AudioSource* source = nullptr;
  FadeHostProbe* host = nullptr;
};

TEST_F(AudioFadeTest, TheHostIsTheFirstGameComponentNotTheSource) {
  EXPECT_EQ(&AudioSourceExtensions::FadeHost(*source), host);
  gr::GameObject& bare = t->createObject("Bare");
  auto* lonely = bare.addComponent<gr::AudioSource>();
  EXPECT_EQ(&AudioSourceExtensions::FadeHost(*lonely), lonely);
}

TEST_F(AudioFadeTest, FadeOutFromFullTakesAboutOneSecondWhateverTheDuration) {
  for (float duration : {2.5f, 4.0f, 0.1f}) {
    SCOPED_TRACE(duration);
    source->volume = 1.0f;
    AudioSourceExtensions::FadeOut(*source, duration);
    const int frames = framesUntilDone();
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
    EXPECT_LE(static_cast<float>(source->volume), 0.001f);
  }
}

TEST_F(AudioFadeTest, FadeInRisesOneUnitPerSecond) {
  source->volume = 0.0f;
  AudioSourceExtensions::FadeIn(*source, 2.5f);
  t.stepSeconds(0.5);
  EXPECT_NEAR(source->volume, 0.5f, 1.0f / 60.0f + 1e-4f);
  t.stepSeconds(0.6);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_EQ(t->routines().count(), 0u);
}

TEST_F(AudioFadeTest, FadesAtTheirBoundEndAtOnceWithoutTouchingTheVolume) {
  struct Case {
    const char* what;
    float volume;
    bool fadeIn;
  };
  const Case cases[] = {
      {"fade-out at 0.001", 0.001f, false},
      {"fade-out at 0", 0.0f, false},
      {"fade-in at 1", 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    source->volume = c.volume;
    if (c.fadeIn)
      AudioSourceExtensions::FadeIn(*source, 2.5f);
    else
      AudioSourceExtensions::FadeOut(*source, 2.5f);
    EXPECT_EQ(t->routines().count(), 0u);
    EXPECT_EQ(static_cast<float>(source->volume), c.volume);
  }
  source->volume = 0.002f;  // just above the floor: one more step, clamped at 0
  AudioSourceExtensions::FadeOut(*source, 2.5f);
  t.step(2);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  EXPECT_EQ(t->routines().count(), 0u);
}

TEST_F(AudioFadeTest, AtTimeScaleZeroAFadeNeitherMovesNorEnds) {
  source->volume = 1.0f;
  t.step();  // a frame of game time, so the first step below has a frame time of 0
  t->time().timeScale = 0.0f;
  t.step();
  AudioSourceExtensions::FadeOut(*source, 4.0f);
  t.stepSeconds(2.0);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_EQ(t->routines().count(), 1u);
  t->time().timeScale = 1.0f;
  t.stepSeconds(1.1);
  EXPECT_LE(static_cast<float>(source->volume), 0.001f);
  EXPECT_EQ(t->routines().count(), 0u);
}

TEST_F(AudioFadeTest, AFadeStopsEveryRoutineOfItsHostIncludingTheOtherFade) {
  host->startRoutine(host->Ticking());
  source->volume = 1.0f;
  AudioSourceExtensions::FadeOut(*source, 2.5f);
  t.stepSeconds(0.5);
  EXPECT_EQ(host->ticks, 1) << "the host's own routine ran on after the fade began";
  const float halfWay = source->volume;
  EXPECT_NEAR(halfWay, 0.5f, 0.02f);
  AudioSourceExtensions::FadeIn(*source, 2.5f);  // cancels the fade-out where it stands
  t.step();
  EXPECT_GT(static_cast<float>(source->volume), halfWay);
  EXPECT_EQ(t->routines().count(), 1u);
}

TEST(PlayAfterDestroy, TheSoundOutlivesTheBlockDestroyedInTheSameFrame) {
  gr::registerAudioComponents();
  gr::test::TestEngine t;
  gr::AudioEngine& audio = addHeadlessAudio(t.engine());
  t.emptyScene();
  gr::GameObject& block = t->createObject("Glass Block");
  block.transform().setPosition({3.0f, 1.0f, -2.0f});
  gr::GameObject& breakSound = t->createObject("Break Sound", &block.transform());
  breakSound.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
  auto* source = breakSound.addComponent<gr::AudioSource>();
  source->clip = contentClip(audio, "Glass Break");
  const double length = source->clipLength();
  ASSERT_GT(length, 0.2);
  gr::Handle<gr::GameObject> sound(&breakSound);
  gr::Handle<gr::GameObject> blockHandle(&block);

  AudioSourceExtensions::PlayAfterDestroy(*source);
  t->destroy(block);
  EXPECT_EQ(breakSound.transform().parent(), nullptr);
  EXPECT_EQ(breakSound.transform().position(), gr::Vec3(3.0f, 1.5f, -2.0f));
  t.step();
  EXPECT_FALSE(blockHandle);
  ASSERT_TRUE(sound);
  EXPECT_TRUE(source->isPlaying());
  t.stepSeconds(length - 0.1);
  EXPECT_TRUE(sound) << "removed before its clip was over";
  t.stepSeconds(0.2);
  EXPECT_FALSE(sound);
}

}  // namespace
}  // namespace game::test
