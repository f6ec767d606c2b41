// Store write and read costs on a file store shaped like a player's: a few hundred keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace {

// A temporary data folder holding a store with one time, score and medal key per level.
class BenchStore {
 public:
  BenchStore() {
    // mkdtemp overwrites the six X's in place, so the template must be a mutable string, which
    // then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "gemroll-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : "/tmp";
    store_ = gr::PrefsStore::open(dir_, nullptr);
    // 76 levels with three keys each make 228 keys. Level 42, for instance, gets a time of 72, a
    // score of 1042 and a gold medal, and the read cases below look up two of those keys.
    for (int p = 1; p <= 76; ++p) {
      store_->setInt("LEVEL_" + std::to_string(p) + "_TIME_KEY", 30 + p);
      store_->setInt(std::to_string(p) + "_SCORE", 1000 + p);
      store_->setString("Level " + std::to_string(p) + "_MEDAL", "Gold Medal");
    }
  }
  ~BenchStore() {
    // Members are destroyed only after this body has run, so the store is released by hand before
    // its folder is deleted.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  gr::PrefsStore& store() { return *store_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::unique_ptr<gr::PrefsStore> store_;
};

void BM_PrefsWriteInt(benchmark::State& state) {
  BenchStore bench;
  std::int32_t value = 0;
  for (auto _ : state) bench.store().setInt("highScore", ++value);  // a new value each time: a real write
}
BENCHMARK(BM_PrefsWriteInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteString(benchmark::State& state) {
  BenchStore bench;
  const std::string values[2] = {"Silver Medal", "Gold Medal"};
  int i = 0;
  // The index flips between 1 and 0, starting with the gold medal, so each write differs from the
  // one before it.
  for (auto _ : state) bench.store().setString("Donut_MEDAL", values[++i & 1]);
}
BENCHMARK(BM_PrefsWriteString)->Unit(benchmark::kMicrosecond);

void BM_PrefsReadInt(benchmark::State& state) {
  BenchStore bench;
  const std::string key = "LEVEL_42_TIME_KEY";
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt(key));
}
BENCHMARK(BM_PrefsReadInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsReadString(benchmark::State& state) {
  BenchStore bench;
  const std::string key = "Level 42_MEDAL";
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getString(key));
}
BENCHMARK(BM_PrefsReadString)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
  BenchStore bench;
  // The returned store is a temporary that dies at the end of the statement, so each pass times
  // closing as well as opening, while the fixture's own store stays open on the same folder.
  for (auto _ : state) benchmark::DoNotOptimize(gr::PrefsStore::open(bench.dir(), nullptr));
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
