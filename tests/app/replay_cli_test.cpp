// Replays through the command line: a recorded run re-simulated from its file gives the
// report it gave when played, whether it was played headless or in a window at whatever
// frame rate the machine managed; bad files are refused; a killed run leaves the best
// replay as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/replay.h"
#include "process_temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Drives the built game binary as a child process and judges it from outside: by exit code,
// captured output, JSON reports and the replay files in a data directory. gemroll() runs one
// command line and waits for it, and outcome() cuts a report down to the fields two runs must
// share. A test first plays level 1 to create its recordings, then feeds them, or altered copies,
// back through --replay, so later steps depend on earlier ones. kLevel has to name the level that
// --level 1 opens, because the replay paths are built from it.
const char* kLevel = "In The Beginning";

// A file that cannot be opened reads as an empty string, so a missing log or replay shows up in
// the caller's comparison or parse, not here.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream closes at the end of the statement, so the bytes are flushed before the
// game is started on the file.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

struct Outcome {
  int exitCode;
  std::string log;
};

// Blocks until the command ends. Both output streams go to log.txt in dir, which the next call
// with the same dir overwrites, so the text is read into the Outcome at once.
Outcome gemroll(const fs::path& dir, const std::string& args) {
  const fs::path log = dir / "log.txt";
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \"") + GEMROLL_BINARY +
                          "\" --mute " + args + " > \"" + log.string() + "\" 2>&1";
  const int status = std::system(cmd.c_str());
  // -1 stands for a status without a normal exit; it can match neither the 0 nor the 2 that the
  // tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(log)};
}

std::string quoted(const fs::path& p) {
  return "\"" + p.string() + "\"";
}

fs::path lastReplay(const fs::path& data) {
  return data / "replays" / (std::string(kLevel) + ".last.replay");
}
fs::path bestReplay(const fs::path& data) {
  return data / "replays" / (std::string(kLevel) + ".best.replay");
}

// What the run did (not what it cost).
nlohmann::json outcome(const fs::path& report) {
  const auto r = nlohmann::json::parse(readFile(report));
  nlohmann::json out;
  // at() throws when a key is absent, so a field dropped from the report fails the test instead of
  // comparing as null on both sides.
  for (const char* k : {"level", "completed", "time", "gems", "gemsInLevel", "goldGem", "blocksBroken", "score",
                        "medal", "ball", "frames"})
    out[k] = r.at(k);
  return out;
}

TEST(ReplayCommandLine, ARecordedRunReplaysToTheSameReport) {
  const struct {
    const char* how;
    const char* args;
  } recordings[] = {
      {"headless", "--headless"},
      {"in a window at a varying frame rate", "--width 160 --height 90 --screenshot last.png"},
  };
  for (const auto& rec : recordings) {
    SCOPED_TRACE(rec.how);
    const fs::path dir = gr::test::freshProcessTempDir("gemroll-replay-run-");
    const fs::path data = dir / "data";
    const Outcome played = gemroll(dir, std::string(rec.args) + " --autoplay --level 1 --data-dir " + quoted(data) +
                                            " --report " + quoted(dir / "played.json"));
    ASSERT_EQ(played.exitCode, 0) << played.log;
    ASSERT_TRUE(fs::exists(bestReplay(data))) << "a first completion is the best run";
    // Even the windowed recording is replayed headless, so equal reports also show that the result
    // does not hang on the mode. The data directory named here is one the test never creates,
    // which lets its mere existence reveal a write.
    const Outcome again = gemroll(dir, "--headless --replay " + quoted(lastReplay(data)) + " --report " +
                                           quoted(dir / "replayed.json") + " --data-dir " + quoted(dir / "untouched"));
    ASSERT_EQ(again.exitCode, 0) << again.log;
    const nlohmann::json a = outcome(dir / "played.json"), b = outcome(dir / "replayed.json");
    // Two runs that both stopped short could still have equal reports, so completion is checked
    // separately.
    EXPECT_TRUE(a["completed"].get<bool>()) << a.dump();
    EXPECT_EQ(a, b);
    EXPECT_FALSE(fs::exists(dir / "untouched")) << "watching a replay writes nothing of the player's";
  }
}

TEST(ReplayCommandLine, TheGhostOfTheBestRunNeverChangesTheRun) {
  const fs::path dir = gr::test::freshProcessTempDir("gemroll-replay-ghost-");
  const std::string run = "--headless --autoplay --level 1 --report ";
  const fs::path first = dir / "first", second = dir / "second";
  ASSERT_EQ(gemroll(dir, run + quoted(dir / "first.json") + " --data-dir " + quoted(first)).exitCode, 0);
  // The same progress (none), but now the level has a best run: its ghost rolls along.
  fs::create_directories(second);
  // Only the replays are carried over, not the rest of the first run's data. The parent has to
  // exist first, since copying a directory creates just the last level of the target path.
  fs::copy(first / "replays", second / "replays");
  const Outcome ghosted = gemroll(dir, run + quoted(dir / "second.json") + " --data-dir " + quoted(second));
  ASSERT_EQ(ghosted.exitCode, 0) << ghosted.log;
  EXPECT_EQ(outcome(dir / "first.json"), outcome(dir / "second.json"));
  // Replays the recording made while the ghost was present, closing the chain: first run, ghosted
  // run and its replay must all agree.
  ASSERT_EQ(gemroll(dir, "--headless --replay " + quoted(lastReplay(second)) + " --report " + quoted(dir / "r.json"))
                .exitCode,
            0);
  EXPECT_EQ(outcome(dir / "second.json"), outcome(dir / "r.json"));
}

TEST(ReplayCommandLine, FilesItCannotPlayAreRefused) {
  const fs::path dir = gr::test::freshProcessTempDir("gemroll-replay-bad-");
  const fs::path data = dir / "data";
  ASSERT_EQ(gemroll(dir, "--headless --autoplay --level 1 --data-dir " + quoted(data)).exitCode, 0);
  const std::string good = readFile(lastReplay(data));
  gr::Replay parsed;
  ASSERT_TRUE(gr::decodeReplay(good, parsed));
  // Edits a fresh copy each time, so changes do not pile up across cases, and encodes it again.
  // The bytes are then well formed, and the refusal has to come from the edited field, not from
  // damage.
  auto changed = [&](auto edit) {
    gr::Replay r = parsed;
    edit(r);
    return gr::encodeReplay(r);
  };
  std::string flipped = good;
  // Toggling one bit keeps the length, so this case cannot pass as a truncated file.
  flipped[flipped.size() / 2] ^= 0x10;
  const struct {
    const char* file;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"notes.replay", "my best run, honest\n", "not a replay"},
      {"cut.replay", good.substr(0, good.size() * 2 / 3), "truncated"},
      {"flipped.replay", flipped, "corrupted"},
      {"old.replay", changed([](gr::Replay& r) { r.gameVersion = "0.1.0"; }), "recorded by Gemroll 0.1.0"},
      {"edited.replay", changed([](gr::Replay& r) { r.contentFingerprint ^= 1; }), "has changed since"},
      {"elsewhere.replay", changed([](gr::Replay& r) { r.scene = "Nowhere Land"; }), "is not in this game"},
  };
  for (const auto& c : cases) {
    writeFile(dir / c.file, c.bytes);
    const Outcome r = gemroll(dir, "--headless --replay " + quoted(dir / c.file));
    // Exit code 2 alone would not tell the cases apart; the log must also name the file and give
    // that case's own cause.
    EXPECT_EQ(r.exitCode, 2) << c.file << ": " << r.log;
    EXPECT_NE(r.log.find(c.file), std::string::npos) << c.file << ": " << r.log;
    EXPECT_NE(r.log.find(c.cause), std::string::npos) << c.file << ": " << r.log;
  }
  EXPECT_EQ(gemroll(dir, "--headless --replay " + quoted(dir / "missing.replay")).exitCode, 2);
}

TEST(ReplayCommandLine, AnUnfinishedRunLeavesTheBestReplayAsItWas) {
  const fs::path dir = gr::test::freshProcessTempDir("gemroll-replay-kill-");
  const fs::path data = dir / "data";
  ASSERT_EQ(gemroll(dir, "--headless --autoplay --level 1 --data-dir " + quoted(data)).exitCode, 0);
  const std::string best = readFile(bestReplay(data)), last = readFile(lastReplay(data));

  // Quit part-way, then killed part-way (the ball idle, so the run would go on).
  ASSERT_EQ(gemroll(dir, "--headless --level 1 --frames 200 --data-dir " + quoted(data)).exitCode, 0);
  // Forks directly because the test needs the game's own process id to kill; std::system would
  // return only after the run ended.
  const pid_t child = fork();
  if (child == 0) {
    const std::string d = data.string();
    execl(GEMROLL_BINARY, GEMROLL_BINARY, "--headless", "--mute", "--level", "1", "--data-dir", d.c_str(), nullptr);
    // Reached only if execl fails. _exit leaves without running the test program's exit handlers
    // in the child, and the normal exit then fails the WIFSIGNALED check below.
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // SIGKILL cannot be caught, so the game gets no chance to tidy up or finish a write.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is gone, so the files compared below can no longer change.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

  EXPECT_EQ(readFile(bestReplay(data)), best);
  EXPECT_EQ(readFile(lastReplay(data)), last);
  // The two entries are the last and best replays; a leftover temporary file would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(data / "replays"), {}), 2) << "no partial file left behind";
  const Outcome replayed =
      gemroll(dir, "--headless --replay " + quoted(bestReplay(data)) + " --report " + quoted(dir / "best.json"));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.log;
  EXPECT_TRUE(outcome(dir / "best.json")["completed"].get<bool>());
}

}  // namespace
