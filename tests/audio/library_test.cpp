// The game's clips: every sound and track the game names exists, renders, is
// audible, does not clip, lasts as long as it should, and loops cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content_clips.h"
#include "platform/audio/clip_asset.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/decibel.h"
#include "platform/audio/mastering.h"

namespace gr::audio {
namespace {

// Expected length range in seconds, both ends allowed, and whether the clip must be marked
// loopable.
struct SoundCase {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
};

// The sound test walks this table and not the library, so a new sound is checked only once it has
// a row here.
const SoundCase kSounds[] = {
    {"Jump 1", 0.1, 0.5, false},       {"Jump 2", 0.1, 0.5, false},        {"Jump 3", 0.1, 0.5, false},
    {"Bump 1", 0.08, 0.5, false},      {"Bump 2", 0.08, 0.5, false},       {"Bump 3", 0.08, 0.5, false},
    {"Bump 4", 0.08, 0.5, false},      {"Glass Break", 0.5, 3.0, false},   {"TNT Blast", 1.0, 4.0, false},
    {"Tele Reset", 0.3, 2.0, false},   {"Teleport", 0.3, 2.5, false},      {"Gem Pickup", 0.2, 2.0, false},
    {"Gold Gem", 0.5, 4.0, false},     {"Goal Complete", 1.0, 5.0, false}, {"Pop", 0.1, 1.0, false},
    {"Hole Swallow", 0.4, 3.0, false}, {"Hole Hum", 2.0, 8.0, true},       {"Consumer Eat", 0.15, 1.0, false},
    {"Chaser Grind", 2.0, 8.0, true},  {"UI Click", 0.02, 0.2, false},     {"Fireworks", 1.0, 5.0, false},
};

// Must list every song in the library: the music test compares the counts as well as looking up
// each name.
const char* const kTracks[] = {"Beta Testing",      "Dawn",  "Fast",     "Gauntlet", "Island", "No Time",
                               "Pleasant Pastures", "Sweet", "Thinking", "Virgo"};

// The jump across the loop point, against the largest step inside the clip.
void expectSeamless(const Clip& clip) {
  const std::vector<float> s = clip.floatSamples();
  const size_t n = s.size();
  for (size_t c = 0; c < 2; ++c) {
    // Samples are interleaved stereo, so neighbours in one channel are two apart. With n = 8,
    // channel 1 takes its largest step from the pairs 3-1, 5-3 and 7-5, then compares the loop
    // jump between s[1] and s[7] with it.
    float largest = 0.0f;
    for (size_t i = c + 2; i < n; i += 2) largest = std::max(largest, std::fabs(s[i] - s[i - 2]));
    EXPECT_LE(std::fabs(s[c] - s[n - 2 + c]), largest) << clip.name << " channel " << c;
  }
}

TEST(ContentSounds, EveryNamedSoundRendersAudiblyWithoutClipping) {
  auto lib = test::contentLibrary();
  for (const SoundCase& c : kSounds) {
    auto handle = lib->find(c.name);
    ASSERT_TRUE(handle.ok()) << handle.error();
    auto clip = lib->wait(handle.value());
    ASSERT_TRUE(clip);
    // Sounds are held as 16-bit, so they are measured through floatSamples() and not through
    // samples, which is empty for them.
    const Levels l = measure(clip->floatSamples());
    // The peak must lie between a gain of 0.1 (-20 dB) and about 0.891 (-1 dB). The factor 1.0001
    // leaves some 0.00009 of slack, more than the 0.000015 that rounding to 16 bits can add.
    EXPECT_GT(l.peak, dbToGain(-20.0f)) << c.name;
    EXPECT_LE(l.peak, dbToGain(-1.0f) * 1.0001f) << c.name;
    EXPECT_GE(clip->lengthSeconds(), c.minSeconds) << c.name;
    EXPECT_LE(clip->lengthSeconds(), c.maxSeconds) << c.name;
    EXPECT_EQ(clip->loopable, c.loops) << c.name;
    if (c.loops) expectSeamless(*clip);
  }
}

// The game opens its library with each sound rendered when first asked for: none
// before, a handle knows its length and loop at once, and waiting gives what
// rendering everything at once gives.
TEST(ContentSounds, RenderedOnDemandTheyEqualThoseRenderedAtOnce) {
  auto now = test::contentLibrary();
  // A library of its own, since the shared one may already have rendered sounds and the count
  // below must start at 0.
  auto lazy = ClipLibrary::open(GEMROLL_CONTENT_DIR, SoundRendering::OnDemand);
  ASSERT_TRUE(lazy.ok()) << lazy.error();
  ClipLibrary& lib = *lazy.value();
  EXPECT_EQ(lib.soundsRendered(), 0);
  const std::vector<std::string> names = lib.soundNames();
  // With a single sound, a count of 1 after the first wait could not tell rendering on demand from
  // rendering everything.
  ASSERT_GE(names.size(), 2u);
  auto first = lib.find(names[0]);
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(lib.wait(first.value()));
  EXPECT_EQ(lib.soundsRendered(), 1) << "only the sound asked for";
  for (const std::string& name : names) {
    auto handle = lib.find(name);
    ASSERT_TRUE(handle.ok());
    // Read before wait(), so that for every sound but the first, already rendered above, the
    // length has to be known ahead of the samples.
    const double knownLength = handle.value()->lengthSeconds();
    auto clip = lib.wait(handle.value());
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(handle.value()->ready(), clip.get()) << name;
    EXPECT_EQ(knownLength, clip->lengthSeconds()) << name;
    EXPECT_EQ(handle.value()->loopable(), clip->loopable) << name;
    EXPECT_TRUE(clip->samples.empty() && !clip->packed.empty()) << name << " is held as 16-bit";
    // Both libraries hold 16-bit integers, so the comparison is exact, with no tolerance.
    EXPECT_EQ(clip->packed, now->wait(now->find(name).value())->packed) << name;
  }
  // The first sound was asked for twice, so this total also shows that a second request does not
  // render again.
  EXPECT_EQ(lib.soundsRendered(), static_cast<int>(names.size()));
  // One closed while its worker renders a request stops it.
  auto closedEarly = ClipLibrary::open(GEMROLL_CONTENT_DIR, SoundRendering::OnDemand);
  ASSERT_TRUE(closedEarly.ok());
  // No wait() follows, so the library is destroyed at the end of the test with the request
  // possibly still rendering; that destruction has to return.
  ASSERT_TRUE(closedEarly.value()->find(names[0]).ok());
}

TEST(ContentMusic, TenTracksOfAMinuteOrMoreLoopSeamlesslyAtSensibleLevels) {
  const auto& songs = test::renderedSongs();
  // Together with the lookups below, equal counts mean the library has exactly the songs in
  // kTracks.
  EXPECT_EQ(songs.size(), std::size(kTracks));
  for (const char* name : kTracks) {
    auto it = songs.find(name);
    ASSERT_NE(it, songs.end()) << name;
    const Clip& clip = it->second;
    const SongDesc* desc = test::contentLibrary()->song(name);
    // The tolerance is one frame, as a clip holds whole frames while the description's length need
    // not fall on one.
    EXPECT_NEAR(clip.lengthSeconds(), desc->loopSeconds(), 1.0 / kSampleRate) << name;
    EXPECT_GE(clip.lengthSeconds(), 60.0) << name;
    EXPECT_TRUE(clip.loopable);
    const Levels l = measure(clip.samples);
    EXPECT_LE(l.peak, dbToGain(-1.0f) * 1.0001f) << name;
    EXPECT_GT(gainToDb(l.rms), -26.0f) << name;
    EXPECT_LT(gainToDb(l.rms), -12.0f) << name;
    // The mean of all samples shows a constant offset. It is summed in double because a minute or
    // more of stereo runs to millions of small terms, where a float would lose precision.
    double sum = 0;
    for (float v : clip.samples) sum += v;
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.samples.size())), 1e-3) << name << " DC";
    expectSeamless(clip);
  }
}

// A level restart starts its track again: its first seconds already carry the melody
// at the level of the whole track (a quiet opening comes later, before the loop).
TEST(ContentMusic, EveryTrackOpensAtTheLevelOfTheWholeTrack) {
  for (const auto& [name, clip] : test::renderedSongs()) {
    // Four seconds of frames, times two channels: at 48000 Hz that would be 384000 samples. The
    // check below keeps the copied range inside the clip.
    const std::size_t opening = std::size_t(4.0 * kSampleRate) * 2;  // stereo samples
    ASSERT_GT(clip.samples.size(), opening) << name;
    const Levels first = measure(std::vector<float>(clip.samples.begin(), clip.samples.begin() + opening));
    // The opening may be less than 3 dB quieter than the whole: for a track at -18 dB RMS it must
    // be above -21 dB.
    EXPECT_GT(gainToDb(first.rms), gainToDb(measure(clip.samples).rms) - 3.0f) << name;
  }
}

TEST(ContentMusic, LengthIsKnownBeforeRendering) {
  auto lib = test::contentLibrary();
  auto handle = lib->find("Thinking");
  ASSERT_TRUE(handle.ok());
  // Nothing here waits for a render, so the handle has to know its length without samples.
  EXPECT_NEAR(handle.value()->lengthSeconds(), lib->song("Thinking")->loopSeconds(), 1e-4);
}

// A session holds the notes of the songs it plays, not of every song: a song is scored
// the first time its score is asked for, once even when two threads ask at once, and
// its score and length are those scoring its description gives.
TEST(ContentMusic, ASongIsScoredOnceOnFirstUseAsItsDescriptionScores) {
  const SongDesc* desc = test::contentLibrary()->song("Thinking");
  ASSERT_NE(desc, nullptr);
  // A fresh asset, because the library's own handle may have been scored already, for instance by
  // renderedSongs().
  const auto asset = ClipAsset::fromSong(*desc, 0.5f);
  EXPECT_TRUE(asset->isSong());
  EXPECT_EQ(asset->songDesc()->name, "Thinking");
  const auto expected = scoreSong(*desc, 0.5f);
  // Asked before any call to score() on this asset, and still exactly the length that scoring
  // gives.
  EXPECT_EQ(asset->lengthSeconds(), framesToSeconds(expected->loopFrames));
  std::shared_ptr<const SongScore> fromOther;
  std::thread other([&] { fromOther = asset->score(); });
  const std::shared_ptr<const SongScore> score = asset->score();
  // The other thread writes fromOther, so it may be read only after the join.
  other.join();
  ASSERT_TRUE(score);
  // Pointers are compared, not contents: scoring twice would give equal notes in two separate
  // objects.
  EXPECT_EQ(score.get(), fromOther.get()) << "scored twice";
  EXPECT_EQ(score->gain, 0.5f);
  EXPECT_EQ(score->events.size(), expected->events.size());
  EXPECT_EQ(score->startFrames, expected->startFrames);
  EXPECT_EQ(score->reachFrames, expected->reachFrames);
  EXPECT_EQ(score->loopFrames, expected->loopFrames);
  EXPECT_FALSE(ClipAsset::fromClip(Clip{})->isSong());
}

TEST(ClipLibrary, UnknownNameIsAnErrorNamingIt) {
  auto missing = test::contentLibrary()->find("Bump 9");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("\"Bump 9\""), std::string::npos) << missing.error();
}

// Gives each test a folder of its own, named after the run's seed and the test, with both
// subfolders that opening a library expects; TearDown deletes it all.
class ContentFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gemroll-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "audio" / "sounds");
    std::filesystem::create_directories(dir_ / "audio" / "music");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next open() reads it. Writing to an existing file replaces its content.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  std::filesystem::path dir_;
};

TEST_F(ContentFolder, BadFilesFailTheOpenWithFileAndCause) {
  write("audio/sounds/a.sound", "sound \"Tick\"\n  wave sine\n");
  write("audio/sounds/b.sound", "sound \"Tick\"\n  wave sine\n");
  auto dup = ClipLibrary::open(dir_.string());
  ASSERT_FALSE(dup.ok());
  EXPECT_NE(dup.error().find("\"Tick\" is defined in both"), std::string::npos) << dup.error();

  // Replacing b.sound removes the duplicate name, leaving the gain as the only fault. It stands on
  // the third line of the text, hence the 3 in the expected message.
  write("audio/sounds/b.sound", "sound \"Tock\"\n  wave sine\n  gain loud\n");
  auto bad = ClipLibrary::open(dir_.string());
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("b.sound:3: gain must be a number, not 'loud'"), std::string::npos) << bad.error();

  std::filesystem::remove_all(dir_ / "audio" / "music");
  // Makes b.sound valid again, so that the missing music folder is the only thing left to report.
  write("audio/sounds/b.sound", "sound \"Tock\"\n  wave sine\n");
  auto noMusic = ClipLibrary::open(dir_.string());
  ASSERT_FALSE(noMusic.ok());
  EXPECT_NE(noMusic.error().find("missing folder"), std::string::npos) << noMusic.error();
}

}  // namespace
}  // namespace gr::audio
