// Crash safety against real processes: a writer killed with SIGKILL at a random
// moment loses no write that returned and leaves a sound file; a writer whose disk
// fills up keeps running, says so once, and catches up when space is back.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>

#include "platform/prefs/prefs_database.h"
#include "platform/prefs/prefs_store.h"
#include "temp_dir.h"

namespace gr {
namespace {

using test::TempDir;

std::string keyOf(std::int32_t i) {
  return "Kill Key " + std::to_string(i);
}

// Child side: writes keys 0, 1, 2... (cycling through the three types) and reports
// each index on the pipe once its set has returned.
[[noreturn]] void writeUntilKilled(const std::string& dir, int reportFd) {
  auto store = PrefsStore::open(dir, nullptr);
  for (std::int32_t i = 0; i < 1'000'000; ++i) {
    switch (i % 3) {
      case 0:
        store->setInt(keyOf(i), i);
        break;
      case 1:
        store->setFloat(keyOf(i), static_cast<float>(i) + 0.25f);
        break;
      default:
        store->setString(keyOf(i), "value " + std::to_string(i));
        break;
    }
    store->setInt("highScore", i);  // one key overwritten again and again
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
  _exit(0);
}

// Reads reported indices until `target` is reached (or the pipe closes); the last one.
std::int32_t readReports(int fd, std::int32_t target) {
  std::int32_t last = -1, index = 0;
  while (last < target && read(fd, &index, sizeof index) == sizeof index) last = index;
  return last;
}

void expectAllReportedWritesPresent(const PrefsStore& store, std::int32_t last) {
  for (std::int32_t i = 0; i <= last; ++i) {
    const std::string key = keyOf(i);
    switch (i % 3) {
      case 0:
        ASSERT_EQ(store.getInt(key, -1), i) << key;
        break;
      case 1:
        ASSERT_EQ(store.getFloat(key, -1.0f), static_cast<float>(i) + 0.25f) << key;
        break;
      default:
        ASSERT_EQ(store.getString(key), "value " + std::to_string(i)) << key;
        break;
    }
  }
  EXPECT_GE(store.getInt("highScore", -1), last);
}

TEST(PrefsDurabilityTest, KillDuringWriteLoopLosesNothingThatReturned) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);
    readReports(fds[0], std::uniform_int_distribution<std::int32_t>(20, 300)(random));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    const std::int32_t last = readReports(fds[0], std::numeric_limits<std::int32_t>::max());
    close(fds[0]);

    const std::string path = dir.file(PrefsStore::kFileName);
    std::string warning;
    auto store = PrefsStore::open(dir.path(), &warning);
    EXPECT_EQ(warning, "");
    expectAllReportedWritesPresent(*store, last);
    store.reset();
    EXPECT_EQ(checkPrefsFileIntegrity(path), "ok");
  }
}

// Child side of the disk-full case; the exit code says which check failed.
[[noreturn]] void writeOnAFullDisk(const std::string& dir, const std::string& stderrPath) {
  const int errFd = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(errFd, STDERR_FILENO);
  auto store = PrefsStore::open(dir, nullptr);
  store->setInt("before", 1);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = 64 * 1024;  // files may not grow past this: writes fail like on a full disk
  signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
  const std::string big(10000, 'g');
  for (int i = 0; i < 20; ++i) store->setString("big " + std::to_string(i), big);
  if (store->writeError().empty()) _exit(11);        // the failure must be noticed
  if (store->getString("big 19") != big) _exit(12);  // and the value kept in memory
  limit.rlim_cur = unlimited;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(13);
  store->save();  // space is back: catch up
  if (!store->writeError().empty()) _exit(14);
  _exit(0);
}

TEST(PrefsDurabilityTest, FullDiskIsReportedOnceAndCaughtUpLater) {
  TempDir dir;
  const std::string stderrPath = dir.file("stderr.txt");
  const std::string dataDir = dir.file("data");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) writeOnAFullDisk(dataDir, stderrPath);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << test::readFile(stderrPath);

  const std::string messages = test::readFile(stderrPath);
  const std::string path = dataDir + "/" + PrefsStore::kFileName;
  EXPECT_NE(messages.find(path), std::string::npos) << messages;
  size_t reports = 0;
  for (size_t at = messages.find("prefs: could not"); at != std::string::npos;
       at = messages.find("prefs: could not", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << messages;

  auto store = PrefsStore::open(dataDir, nullptr);
  EXPECT_EQ(store->getInt("before"), 1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(store->getString("big " + std::to_string(i)).size(), 10000u) << i;
}

}  // namespace
}  // namespace gr
