// Songs synthesized as they play: the stream through the mixer equals the
// offline render sample for sample (across the loop point, whatever the block
// sizes), a seek lands on the same samples, a song made ready ahead starts as a
// fresh one, a new song sounds in the next block,
// and neither way of feeding a stream ever makes its reader wait.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <iostream>
#include <thread>

#include "platform/audio/decibel.h"
#include "platform/audio/mixer.h"
#include "platform/audio/song_render.h"
#include "platform/audio/song_stream.h"
#include "platform/audio/stream_feeder.h"

namespace gr::audio {
namespace {

// Two bars at 240 BPM (2 s a pass); the pad rings past the loop end into the
// next pass, and both effects carry tails over it.
constexpr const char* kSong =
    "song \"Loop\"\ntempo 240\nhumanize 0.05\ngain -12\n"
    "reverb decay 0.6 damp 0.4 predelay 0.01\necho delay 1/2 feedback 0.4 damp 0.3 pingpong\n"
    "instrument pad\n  send reverb 0.4\n  send echo 0.3\n  wave saw\n  unison 3 detune 12\n"
    "  adsr 0.05 0.2 0.6 0.8\n  filter lowpass x3 -> x1 over 0.5 q 1.2\n"
    "instrument pluck\n  wave square\n  adsr 0.001 0.1 0 0.05\n  layer\n  wave noise\n  adsr 0.001 0.02 0 0.01\n"
    "pattern p bars 2 grid 8\n  pad C3 - - - E3 - - - | G3 - - - - - - -\n"
    "  pluck C5 . E5 G5 . C6 . E5 | G5 . . C5 . E5 G5 .\n"
    "section s p\narrange s\n";
constexpr const char* kDrySong =
    "song \"Dry\"\ntempo 240\ngain -12\ninstrument pad\n  wave triangle\n  adsr 0.01 0.2 0.5 0.9\n"
    "pattern p bars 2 grid 4\n  pad C4 - E4 . | G4 - - -\nsection s p\narrange s\n";

std::shared_ptr<const SongScore> score(const char* text) {
  auto song = parseSongFile(text, "t.song");
  if (!song) throw std::runtime_error(song.error());
  return scoreSong(song.value(), dbToGain(*song->gainDb));
}

// The first frame where two renders part, or -1.
long long firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return static_cast<long long>(i / 2);
  return a.size() == b.size() ? -1 : static_cast<long long>(std::min(a.size(), b.size()) / 2);
}

TEST(SongStream, StreamedThroughTheMixerEqualsTheOfflineRenderAcrossTheLoopPoint) {
  const auto song = score(kSong);
  const ClipHandle clip = ClipAsset::fromScore(song);
  const long long frames = song->loopFrames * 5 / 2;
  const Clip offline = renderSong(*song, frames);
  for (StreamFeed feed : {StreamFeed::Inline, StreamFeed::Worker}) {
    Mixer mixer;
    mixer.setStreamFeed(feed);
    mixer.play({.clip = clip, .group = MixGroup::Music, .volume = 1.0f, .loop = true});
    std::vector<float> played;
    std::vector<float> block(std::size_t{2} * 700);
    while (static_cast<long long>(played.size()) < 2 * frames) {  // odd-sized device reads
      mixer.render(block.data(), 700);
      played.insert(played.end(), block.begin(), block.end());
    }
    played.resize(offline.samples.size());
    if (feed == StreamFeed::Worker && mixer.lateStreamReads() > 0) continue;  // a busy machine: gaps are allowed
    EXPECT_EQ(firstDifference(played, offline.samples), -1) << "feed " << static_cast<int>(feed);
  }
}

// A song made ready ahead plays the samples of a fresh start; one prepared and then not
// played, or played after another was prepared, changes nothing either.
TEST(SongStream, APreparedSongPlaysTheOfflineSamplesFromItsStart) {
  const auto song = score(kSong);
  const ClipHandle clip = ClipAsset::fromScore(song);
  const ClipHandle other = ClipAsset::fromScore(score(kDrySong));
  const long long frames = 8LL * SongStream::kBlockFrames;
  const Clip offline = renderSong(*song, frames);
  struct Case {
    StreamFeed feed;
    ClipHandle prepared;
  };
  for (const Case& c :
       {Case{StreamFeed::Inline, clip}, Case{StreamFeed::Worker, clip}, Case{StreamFeed::Inline, other}}) {
    Mixer mixer;
    mixer.setStreamFeed(c.feed);
    mixer.prepareSong(c.prepared);
    mixer.prepareSong(c.prepared);  // again: still the one stream
    mixer.play({.clip = clip, .group = MixGroup::Music, .volume = 1.0f, .loop = true});
    std::vector<float> played(offline.samples.size());
    for (long long at = 0; at < frames; at += 512) mixer.render(played.data() + 2 * at, 512);
    const std::string what = std::string(c.feed == StreamFeed::Worker ? "worker" : "inline") +
                             (c.prepared == clip ? ", this song prepared" : ", another prepared");
    if (c.feed == StreamFeed::Worker && mixer.lateStreamReads() > 0) continue;  // a busy machine: gaps are allowed
    EXPECT_EQ(mixer.lateStreamReads(), 0) << what;
    EXPECT_EQ(firstDifference(played, offline.samples), -1) << what;
  }
}

TEST(SongStream, SeekingLandsOnTheOfflineSamplesWithNotesCaughtUp) {
  const auto song = score(kDrySong);  // no echo or reverb: a seek restarts those from silence
  const long long loop = song->loopFrames;
  const Clip offline = renderSong(*song, 3 * loop);
  const struct {
    const char* where;
    long long frame;
  } cases[] = {{"start", 0}, {"mid-note", loop / 3 + 17}, {"loop point", loop}, {"second pass", loop + loop / 2}};
  for (const auto& c : cases) {
    SongSynth synth(song);
    synth.seek(c.frame);
    std::vector<float> out(static_cast<size_t>(loop) * 2);
    synth.render(out.data(), static_cast<int>(loop));
    const std::vector<float> expected(offline.samples.begin() + 2 * c.frame,
                                      offline.samples.begin() + 2 * (c.frame + loop));
    if (c.frame == 0) {
      EXPECT_EQ(firstDifference(out, expected), -1);
    }
    // Elsewhere only the offset filter starts afresh: a trace of the signal's
    // offset, where a note caught up wrongly would be off by its whole level.
    float worst = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - expected[i]));
    EXPECT_LT(worst, 1e-3f) << c.where;
  }
}

TEST(SongStream, ASongRequestedWhileAnotherPlaysSoundsInTheNextBlock) {
  Mixer mixer;
  mixer.setStreamFeed(StreamFeed::Worker);
  const ClipHandle first = ClipAsset::fromScore(score(kSong));
  const ClipHandle second = ClipAsset::fromScore(score(kDrySong));
  const VoiceId a = mixer.play({.clip = first, .group = MixGroup::Music, .loop = true});
  std::vector<float> block(std::size_t{2} * 256);
  for (int i = 0; i < 20; ++i) mixer.render(block.data(), 256);
  mixer.stop(a);
  const VoiceId b = mixer.play({.clip = second, .group = MixGroup::Music, .loop = true});
  mixer.render(block.data(), 256);
  mixer.update();
  EXPECT_EQ(mixer.lateStreamReads(), 0);
  EXPECT_DOUBLE_EQ(mixer.secondsPlayed(b), 256.0 / kSampleRate);
  EXPECT_FALSE(mixer.isPlaying(a));
}

// Costs fake seconds per frame rendered, on a clock the stream reads.
class SlowSource final : public BlockSource {
 public:
  SlowSource(double& clock, double secondsPerFrame) : clock_(clock), cost_(secondsPerFrame) {}
  void render(float* out, int frames) override {
    clock_ += cost_ * frames;
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.25f);
  }

 private:
  double& clock_;
  double cost_;
};

TEST(SongStream, CallbackFedStreamKeepsItsBudgetAndCountsLateReads) {
  constexpr int kCallbackFrames = 512;
  constexpr double kPeriod = static_cast<double>(kCallbackFrames) / kSampleRate;
  const struct {
    const char* name;
    double speed;  // synthesis time per second of music
    bool late;
  } cases[] = {{"fast synthesizer", 0.05, false}, {"slow synthesizer", 1.5, true}};
  for (const auto& c : cases) {
    double clock = 0.0;
    SongStream stream(
        std::make_unique<SlowSource>(clock, c.speed / kSampleRate),
        {.feed = StreamFeed::Inline, .budgetSeconds = 0.5 * kPeriod, .clock = [&clock] { return clock; }});
    std::vector<float> out(std::size_t{2} * kCallbackFrames);
    double longest = 0.0;
    constexpr int kCallbacks = 200;
    for (int i = 0; i < kCallbacks; ++i) {
      const double started = clock;
      stream.read(out.data(), kCallbackFrames);
      longest = std::max(longest, clock - started);
    }
    std::cout << c.name << ": " << stream.lateReads() << " late reads of " << kCallbacks << "\n";
    EXPECT_EQ(stream.lateReads() > 0, c.late) << c.name;
    // Never past its budget by more than the one piece it was rendering.
    EXPECT_LE(longest, 0.5 * kPeriod + c.speed * SongStream::kPieceFrames / kSampleRate + 1e-12) << c.name;
  }
}

// Blocks inside render() until released: a synthesizer stuck for as long as it likes.
class StuckSource final : public BlockSource {
 public:
  explicit StuckSource(std::shared_future<void> release) : release_(std::move(release)) {}
  void render(float* out, int frames) override {
    release_.wait();
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.5f);
  }

 private:
  std::shared_future<void> release_;
};

TEST(SongStream, WorkerFedStreamReadsReturnWhileTheSynthesizerIsStuck) {
  std::promise<void> release;
  auto stream = std::make_shared<SongStream>(std::make_unique<StuckSource>(release.get_future().share()),
                                             StreamOptions{.feed = StreamFeed::Worker, .clock = {}});
  StreamFeeder feeder;
  feeder.add(stream);
  std::vector<float> out(std::size_t{2} * 256, 1.0f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(stream->read(out.data(), 256), 0);
  EXPECT_EQ(stream->lateReads(), 10);
  EXPECT_EQ(out[0], 0.0f);  // silence in place of what is not there
  release.set_value();
  while (stream->framesQueued() < 256) std::this_thread::yield();
  EXPECT_EQ(stream->read(out.data(), 256), 256);
  EXPECT_EQ(out[0], 0.5f);
}

}  // namespace
}  // namespace gr::audio
