// Collision sounds: which pairs of tags bump or play the eating sound, bump clip 0
// never sounds, and the child audio source other parts play after a block is gone.
#include <gtest/gtest.h>

#include "../presentation/content_audio.h"
#include "objects/bump_sounds.h"
#include "objects/objects_components.h"
#include "platform/audio/audio_source.h"
#include "platform/core/contact.h"
#include "platform/core/engine.h"
#include "presentation/game_random.h"
#include "test_engine.h"

namespace game::test {
namespace {

// Sends made-up collisions to blocks of different tags and counts which clips the headless mixer
// starts playing. A block's own tag, the tag of what it hits and whether that object has sounds of
// its own decide between a bump, the eating sound and silence. Bump clips are picked at random, so
// one fixture seed and many repeated hits stand behind those checks. The last test covers the
// child audio source, which is found at the first step and not at creation.
class BumpSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gr::registerAudioComponents();
    registerObjectsComponents();
    audio = &addHeadlessAudio(t.engine());
    t.emptyScene("Test Level");
    // A fixed seed makes the random clip choice the same on each run, so the counts below cannot
    // pass once and fail the next time.
    seedRandom(11);
  }
  // An object of that tag with its sounds: bump clips "Bump 1" (index 0, never
  // heard), then "Bump 2" and "Bump 3"; the eating sound "Consumer Eat".
  BumpSounds& block(const char* tag, int clips = 3) {
    gr::GameObject& o = t->createObject(std::string(tag) + " block");
    o.setTag(tag);
    o.addComponent<gr::AudioSource>();
    auto* sounds = o.addComponent<BumpSounds>();
    const char* names[] = {"Bump 1", "Bump 2", "Bump 3"};
    for (int i = 0; i < clips; ++i) sounds->bumpClips.push_back(contentClip(*audio, names[i]));
    sounds->specialClip = contentClip(*audio, "Consumer Eat");
    return *sounds;
  }
  // With sounds the result is a full block; without them it is a bare tagged object, which lets a
  // case tell the effect of the tag from that of the component.
  gr::GameObject& other(const char* tag, bool withSounds) {
    if (withSounds) return block(tag).gameObject();
    gr::GameObject& o = t->createObject(std::string(tag) + " thing");
    o.setTag(tag);
    return o;
  }
  // Hits `who` with `what` `times` times; counts the clips each hit started.
  std::map<std::string, int> hit(BumpSounds& who, gr::GameObject& what, int times) {
    std::map<std::string, int> heard;
    for (int i = 0; i < times; ++i) {
      // Only `who` gets the collision, so a sound made by the other object's own handler does not
      // enter the count.
      who.gameObject().sendCollisionEnter(gr::Collision{
          .collider = nullptr, .gameObject = &what, .rigidbody = nullptr, .relativeVelocity = {}, .contacts = {}});
      for (const auto& v : audio->mixer().voices()) ++heard[v.clip];
      // Both sources are stopped after the count, or a clip still playing would be counted again
      // at the next hit.
      who.audioSource->stop();
      if (gr::AudioSource* s = what.getComponent<gr::AudioSource>()) s->stop();
      t.step();
    }
    return heard;
  }
  gr::test::TestEngine t;
  gr::AudioEngine* audio = nullptr;
};

TEST_F(BumpSoundsTest, WhichCollisionsMakeWhichSound) {
  enum Sound { None, Bump, Special };
  struct Case {
    const char* own;
    const char* other;
    bool otherHasSounds;
    Sound sound;
  };
  // The order matters: a Destroyer eats a Neutral block, but a Neutral block hit by the Player
  // stays silent, so that one of the two makes the sound. The Player bumps on a Neutral object
  // only when that object has sounds of its own.
  const Case cases[] = {
      {"Player", "Neutral", true, Bump},        {"Player", "Neutral", false, None},
      {"Player", "Glass", true, None},          {"Player", "Explode", true, None},
      {"Player", "Enemy", true, None},          {"Player", "Destroyemy", true, None},
      {"Player", "Plane", false, None},         {"Neutral", "Plane", false, Bump},
      {"Glass", "Plane", false, Bump},          {"Enemy", "Plane", false, Bump},
      {"Neutral", "Neutral", true, None},       {"Neutral", "Player", true, None},
      {"Destroyer", "Plane", false, Bump},      {"Destroyemy", "Plane", false, Bump},
      {"Destroyer", "Neutral", true, Special},  {"Destroyer", "Enemy", true, Special},
      {"Destroyemy", "Explode", true, Special}, {"Destroyer", "Glass", true, None},
      {"Untagged", "Plane", false, None},       {"Explode", "Plane", false, None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " hits " + c.other);
    BumpSounds& own = block(c.own);
    gr::GameObject& target = other(c.other, c.otherHasSounds);
    // One bump in three lands on the silent clip 0, so a single hit proves little. Twelve silent
    // hits in a row have a chance of 1 in 3^12, about one in 531,000.
    auto heard = hit(own, target, 12);
    EXPECT_EQ(heard["Bump 1"], 0) << "bump clip 0 sounded";
    EXPECT_EQ(heard["Bump 2"] + heard["Bump 3"] > 0, c.sound == Bump);
    // The eating sound involves no random choice, so it must be heard on all twelve hits.
    EXPECT_EQ(heard["Consumer Eat"], c.sound == Special ? 12 : 0);
  }
}

TEST_F(BumpSoundsTest, NClipsSoundOnNMinusOneBumpsInN) {
  BumpSounds& stone = block("Neutral");
  gr::GameObject& floor = other("Plane", false);
  // Of 300 hits two thirds should sound, 100 for each audible clip. The limits leave about 30 on
  // either side for chance.
  auto heard = hit(stone, floor, 300);
  const int bumps = heard["Bump 2"] + heard["Bump 3"];
  EXPECT_GT(bumps, 170);  // 200 expected
  EXPECT_LT(bumps, 230);
  EXPECT_GT(heard["Bump 2"], 70);
  EXPECT_GT(heard["Bump 3"], 70);
}

TEST_F(BumpSoundsTest, SilentWithoutEnoughClipsOrWithADisabledSource) {
  struct Case {
    const char* what;
    int clips;
    bool sourceEnabled;
  };
  // A single clip is as silent as none, because it sits at index 0, which is never heard.
  for (const Case& c : {Case{"one clip", 1, true}, Case{"no clips", 0, true}, Case{"disabled source", 3, false}}) {
    SCOPED_TRACE(c.what);
    BumpSounds& stone = block("Neutral", c.clips);
    stone.audioSource->setEnabled(c.sourceEnabled);
    auto heard = hit(stone, other("Plane", false), 20);
    EXPECT_TRUE(heard.empty());
  }
}

TEST_F(BumpSoundsTest, TheTagIsReadOnceWhenCreated) {
  BumpSounds& stone = block("Neutral");
  stone.gameObject().setTag("Destroyer");
  EXPECT_EQ(stone.blockName, "Neutral");
  // A real Destroyer would play the eating sound on an Enemy with sounds, so silence here shows
  // that the first tag still counts.
  auto heard = hit(stone, other("Enemy", true), 10);
  EXPECT_EQ(heard["Consumer Eat"], 0) << "a stone block renamed later must not eat";
}

TEST_F(BumpSoundsTest, TheChildAudioSourceComesFromChildZeroAtFirstRun) {
  BumpSounds& glass = block("Glass");
  gr::GameObject& breakSound = t->createObject("Break Sound", &glass.transform());
  auto* childSource = breakSound.addComponent<gr::AudioSource>();
  childSource->clip = contentClip(*audio, "Glass Break");
  // A second source under another child, so that picking any child but the first would be noticed.
  t->createObject("Second Child", &glass.transform()).addComponent<gr::AudioSource>();
  BumpSounds& lonely = block("Neutral");
  // The children were added after the component, and this first step is when it looks for them. A
  // block without children is left with an empty handle.
  t.step();
  EXPECT_EQ(glass.childAudioSource.get(), childSource);
  EXPECT_FALSE(lonely.childAudioSource);
  glass.PlayMoveSound();
  EXPECT_TRUE(childSource->isPlaying());
}

}  // namespace
}  // namespace game::test
