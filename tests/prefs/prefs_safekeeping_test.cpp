// The store never throws away what it can read: a file it can't open or write is left
// alone, a bad row costs only itself, a newer game's file is refused untouched; and two
// copies of the game on one file lose nothing to each other.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/prefs/prefs_database.h"
#include "platform/prefs/prefs_store.h"
#include "temp_dir.h"

namespace gr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

bool anyAsideFile(const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

// A store file holding some progress, written out and closed.
std::string savedStore(const TempDir& dir) {
  auto store = PrefsStore::open(dir.path(), nullptr);
  store->setInt("1_SCORE", 900);
  store->setString("Donut_MEDAL", "Gold Medal");
  store->save();
  return dir.file(PrefsStore::kFileName);
}

TEST(PrefsSafekeepingTest, FolderInTheFilesPlaceIsLeftAloneNotMovedAside) {
  TempDir dir;
  fs::create_directory(dir.file(PrefsStore::kFileName));
  std::string warning;
  auto store = PrefsStore::open(dir.path(), &warning);
  EXPECT_FALSE(store->persistent());
  EXPECT_NE(warning.find("left it alone"), std::string::npos) << warning;
  EXPECT_TRUE(fs::is_directory(dir.file(PrefsStore::kFileName)));
  EXPECT_FALSE(anyAsideFile(dir));
}

TEST(PrefsSafekeepingTest, ReadOnlyFileShowsTheProgressAndKeepsChangesInMemory) {
  TempDir dir;
  const std::string path = savedStore(dir);
  const std::string before = test::readFile(path);
  std::string warning;
  auto store = PrefsStore::openFileReadOnly(path, "permission denied", &warning);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->readOnly());
  EXPECT_NE(warning.find("cannot save"), std::string::npos) << warning;
  EXPECT_EQ(store->getInt("1_SCORE"), 900);
  store->setInt("1_SCORE", 1200);
  EXPECT_EQ(store->getInt("1_SCORE"), 1200);  // this run sees its own change
  EXPECT_FALSE(store->writeError().empty());
  store.reset();
  EXPECT_EQ(test::readFile(path), before);
}

TEST(PrefsSafekeepingTest, OneRowOfTheWrongTypeIsSkippedAndNamed) {
  TempDir dir;
  const std::string path = savedStore(dir);
  runSql(path, "UPDATE prefs SET value = 'not a number' WHERE key = '1_SCORE'");
  std::string warning;
  auto store = PrefsStore::open(dir.path(), &warning);
  EXPECT_TRUE(store->persistent());
  EXPECT_NE(warning.find("skipped 1 row"), std::string::npos) << warning;
  EXPECT_NE(warning.find("\"1_SCORE\""), std::string::npos) << warning;
  EXPECT_FALSE(store->hasKey("1_SCORE"));
  EXPECT_EQ(store->getString("Donut_MEDAL"), "Gold Medal");
  EXPECT_FALSE(anyAsideFile(dir));
}

TEST(PrefsSafekeepingTest, StoreOfANewerGameIsRefusedAndLeftAlone) {
  TempDir dir;
  const std::string path = savedStore(dir);
  runSql(path, "PRAGMA user_version = 99");
  const std::string before = test::readFile(path);
  std::string warning;
  auto store = PrefsStore::open(dir.path(), &warning);
  EXPECT_FALSE(store->persistent());
  EXPECT_NE(warning.find("newer version"), std::string::npos) << warning;
  store->setInt("1_SCORE", 5);
  store.reset();
  EXPECT_EQ(test::readFile(path), before);
  EXPECT_FALSE(anyAsideFile(dir));
}

TEST(PrefsSafekeepingTest, TwoCopiesCountingInTransactionsLoseNoUpdate) {
  TempDir dir;
  auto first = PrefsStore::open(dir.path(), nullptr);
  auto second = PrefsStore::open(dir.path(), nullptr);
  // Each copy read the count when it opened; the counting must not use that snapshot.
  for (int round = 0; round < 20; ++round)
    for (PrefsStore* copy : {first.get(), second.get()})
      copy->transaction([copy] { copy->setInt("count", copy->getInt("count") + 1); });
  EXPECT_EQ(first->getInt("count"), 40);
  EXPECT_EQ(PrefsStore::open(dir.path(), nullptr)->getInt("count"), 40);
}

TEST(PrefsSafekeepingTest, StoreClearedFromOutsideIsNotWrittenBackFromMemory) {
  TempDir dir;
  auto game = PrefsStore::open(dir.path(), nullptr);
  game->setString("Donut_MEDAL", "Gold Medal");
  game->setInt("1_SCORE", 900);
  PrefsStore::open(dir.path(), nullptr)->deleteAll();  // `gemroll prefs clear` meanwhile
  EXPECT_FALSE(game->hasKey("1_SCORE"));
  game->setString("Donut_MEDAL", "Gold Medal");  // the same value again must still be written
  auto reader = PrefsStore::open(dir.path(), nullptr);
  EXPECT_EQ(reader->getString("Donut_MEDAL"), "Gold Medal");
  EXPECT_FALSE(reader->hasKey("1_SCORE"));
}

}  // namespace
}  // namespace gr
