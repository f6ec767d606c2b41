// Replay files: what goes in comes out exactly, and every kind of bad file is refused
// with its cause, whole files only ever replace whole files.
#include "platform/core/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "process_temp_dir.h"

namespace {

using gr::PlatformEvent;
using Kind = PlatformEvent::Kind;

// Checks replays in memory first and on disk after. sampleRun builds one run with varied values;
// the round trip encodes and decodes it, and the refusals cut, flip or rebuild its encoded bytes.
// The later tests save and load files in a fresh folder, and fingerprint small content files to
// see which changes count.
gr::Replay sampleRun() {
  gr::Replay r;
  r.gameVersion = "1.2.3";
  r.scene = "In The Beginning";
  // Eight different bytes, so one that is lost or swapped with another changes the value.
  r.contentFingerprint = 0x0123456789abcdefull;
  r.seed = 4242;
  r.width = 1280;
  r.height = 720;
  r.startClock.time.time = 12.5;
  r.startClock.time.realtimeSinceStartup = 13.25;
  r.startClock.time.frameCount = 750;
  r.startClock.physicsBacklog = 0.004;
  // A float, a negative integer and a string: the settings are compared whole, so each value must
  // come back with its type as well.
  r.settings = {{"musicVolumeKey", 0.3f}, {"Number of Easy Levels Completed", std::int32_t{-3}}, {"skin", "Wood"}};
  // 1/60 has no exact binary form, so a delta stored with less precision than a double would fail
  // the exact comparison.
  const double step = 1.0 / 60.0;
  // Some frames hold no event and others one or two, so the events must stay with their own frame.
  // The negative id and values check that signs survive.
  r.frames = {
      {step, {}},
      {step,
       {{.kind = Kind::KeyDown, .key = "Left", .repeat = true}, {.kind = Kind::PadAxis, .axis = 1, .value = -0.5f}}},
      {0.0171, {{.kind = Kind::PointerDown, .id = -1, .x = 10.5f, .y = 700.25f}, {.kind = Kind::Quit}}},
      {0.0171, {{.kind = Kind::PadButtonUp, .button = "Start"}, {.kind = Kind::Wheel, .x = 1, .y = 2, .value = -1}}},
      {step, {{.kind = Kind::Resized, .x = 640, .y = 360}, {.kind = Kind::FocusLost}}},
  };
  r.track = {{0, 1, 2}, {3.5f, -4, 5}};
  r.runSeconds = 7.9f;
  return r;
}

TEST(Replay, EncodedRunDecodesExactly) {
  const gr::Replay in = sampleRun();
  gr::Replay out;
  ASSERT_TRUE(gr::decodeReplay(gr::encodeReplay(in), out));
  EXPECT_EQ(out.gameVersion, in.gameVersion);
  EXPECT_EQ(out.scene, in.scene);
  EXPECT_EQ(out.contentFingerprint, in.contentFingerprint);
  EXPECT_EQ(out.seed, in.seed);
  EXPECT_EQ(out.width, 1280);
  EXPECT_EQ(out.height, 720);
  EXPECT_EQ(out.startClock.time.time, 12.5);
  EXPECT_EQ(out.startClock.time.realtimeSinceStartup, 13.25);
  EXPECT_EQ(out.startClock.time.frameCount, 750u);
  EXPECT_EQ(out.startClock.physicsBacklog, 0.004);
  EXPECT_EQ(out.settings, in.settings);
  ASSERT_EQ(out.frames.size(), in.frames.size());
  for (std::size_t f = 0; f < in.frames.size(); ++f) {
    EXPECT_EQ(out.frames[f].realDelta, in.frames[f].realDelta) << "frame " << f;  // bit for bit
    ASSERT_EQ(out.frames[f].events.size(), in.frames[f].events.size()) << "frame " << f;
    for (std::size_t e = 0; e < in.frames[f].events.size(); ++e) {
      const PlatformEvent &a = in.frames[f].events[e], &b = out.frames[f].events[e];
      // Every event is compared on the same nine members, so those it leaves at their defaults
      // must come back as defaults too.
      EXPECT_TRUE(a.kind == b.kind && a.id == b.id && a.x == b.x && a.y == b.y && a.key == b.key &&
                  a.button == b.button && a.axis == b.axis && a.value == b.value && a.repeat == b.repeat)
          << "frame " << f << " event " << e;
    }
  }
  EXPECT_EQ(out.track, in.track);
  EXPECT_EQ(out.runSeconds, 7.9f);
}

TEST(Replay, BadFilesAreRefusedWithTheirCause) {
  const std::string good = gr::encodeReplay(sampleRun());
  // The body starts at offset 14, and the file ends with an 8-byte checksum. The version starts at
  // byte 8, which is why otherVersion writes there.
  const std::size_t preamble = 14;  // magic, version, length
  auto flipped = [&](std::size_t at) {
    std::string s = good;
    // Flipping one bit gives a byte that differs from the old one whatever its value was.
    s[at] = static_cast<char>(s[at] ^ 0x40);
    return s;
  };
  auto otherVersion = [&] {
    std::string s = good;
    s[8] = 2;
    return s;
  };
  // A body whose checksum matches but which does not parse: written by something else.
  auto garbledBody = [&] {
    gr::Replay r = sampleRun();
    std::string s = gr::encodeReplay(r);
    // Just as long as the real body: the total less the 14 bytes in front and the 8 of the
    // checksum. The length in the copied preamble therefore still fits, and the fault is left for
    // the parse to find.
    std::string body(s.size() - preamble - 8, '\xff');
    std::string out = s.substr(0, preamble) + body;
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The cast matters: where char is signed, 0xff is -1 and would widen to 64 set bits, giving a
    // different checksum from one taken over plain bytes.
    for (char c : body) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    // Appended lowest byte first. If the checksum did not match, the case would be refused for
    // that and never show the "do not parse" cause.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(h >> (8 * i)));
    return out;
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"an empty file", "", "not a replay"},
      {"a text file", "{\"level\": \"In The Beginning\"}\n", "not a replay"},
      {"cut inside the header", good.substr(0, 11), "truncated"},
      {"cut inside the frames", good.substr(0, good.size() / 2), "truncated"},
      {"cut before the checksum", good.substr(0, good.size() - 3), "truncated"},
      {"a byte changed in the frames", flipped(good.size() - 40), "checksum"},
      {"a byte changed in the checksum", flipped(good.size() - 1), "checksum"},
      {"another format version", otherVersion(), "replay format 2"},
      {"data after the end", good + "x", "data after the end"},
      {"a body that does not parse", garbledBody(), "do not parse"},
  };
  for (const auto& c : cases) {
    gr::Replay out;
    // A marker that only a write by the decoder could change, so a replay filled in part before
    // the refusal is noticed.
    out.scene = "untouched";
    const gr::Result r = gr::decodeReplay(c.bytes, out);
    ASSERT_FALSE(r) << c.what;
    EXPECT_NE(r.message().find(c.cause), std::string::npos) << c.what << ": " << r.message();
    EXPECT_EQ(out.scene, "untouched") << c.what << ": a refused file must not fill the replay";
  }
}

TEST(Replay, SavingReplacesTheFileWholeAndLeavesNoTemporary) {
  const auto dir = gr::test::freshProcessTempDir("gemroll-replay-save-");
  const std::string path = (dir / "level.best.replay").string();
  gr::Replay first = sampleRun(), second = sampleRun();
  // The two runs differ in this value alone, 5.0 against 7.9, so it tells which save is on disk.
  second.runSeconds = 5.0f;
  ASSERT_TRUE(gr::saveReplay(path, first));
  ASSERT_TRUE(gr::saveReplay(path, second));
  gr::Replay loaded;
  ASSERT_TRUE(gr::loadReplay(path, loaded));
  EXPECT_EQ(loaded.runSeconds, 5.0f);
  // A single entry shows that the second save took the place of the first and that no helper file
  // stayed beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  const gr::Result missing = gr::loadReplay((dir / "none.replay").string(), loaded);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.message().find("none.replay: cannot be opened"), std::string::npos) << missing.message();
  // A folder that does not exist is not created; the save reports failure.
  EXPECT_FALSE(gr::saveReplay((dir / "no-such-folder" / "x.replay").string(), first));
}

TEST(Replay, FingerprintChangesWithAnyFileOrItsBoundaries) {
  const auto dir = gr::test::freshProcessTempDir("gemroll-replay-print-");
  gr::test::writeTextFile(dir / "a", "ab");
  gr::test::writeTextFile(dir / "b", "c");
  const std::uint64_t base = gr::contentFingerprint({(dir / "a").string(), (dir / "b").string()});
  // Joined together, the files read "abc" both times, ab + c and then a + bc, so a hash over the
  // joined contents alone would not change.
  gr::test::writeTextFile(dir / "a", "a");
  gr::test::writeTextFile(dir / "b", "bc");
  EXPECT_NE(gr::contentFingerprint({(dir / "a").string(), (dir / "b").string()}), base);
  gr::test::writeTextFile(dir / "a", "ab");
  gr::test::writeTextFile(dir / "b", "c");
  // Both files have been written again since the first fingerprint, so an equal result shows that
  // contents count and write times do not.
  EXPECT_EQ(gr::contentFingerprint({(dir / "a").string(), (dir / "b").string()}), base);
}

}  // namespace
