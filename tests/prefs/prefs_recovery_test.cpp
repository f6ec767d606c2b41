// A damaged store file is moved aside, kept for inspection, and the game starts
// with an empty, working store; sound files and fresh folders are left alone.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>

#include "platform/prefs/prefs_database.h"
#include "platform/prefs/prefs_store.h"
#include "temp_dir.h"

namespace gr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Fills a real store file with enough keys to span several pages.
std::string realStoreBytes(const TempDir& dir) {
  {
    // The inner block closes the store before the file is read, so the bytes are those of a
    // finished store with no open connection.
    auto store = PrefsStore::open(dir.path(), nullptr);
    // 400 values of 64 letters are 25,600 bytes before keys and overhead, well over a few
    // 4096-byte pages.
    for (int i = 0; i < 400; ++i) store->setString("key " + std::to_string(i), std::string(64, 'a' + i % 26));
    store->save();
  }
  return test::readFile(dir.file(PrefsStore::kFileName));
}

// One way to spoil the store file. The function gets the folder as well as the path, because some
// cases first fill a real store there and then overwrite it.
struct DamageCase {
  const char* name;
  void (*damage)(const TempDir& dir, const std::string& path);
};

const DamageCase kDamageCases[] = {
    {"text instead of a database",
     [](const TempDir&, const std::string& path) {
       std::string text;
       for (int i = 0; i < 200; ++i) text += "this is a shopping list, not a store\n";
       test::writeFile(path, text);
     }},
    {"scrambled pages",
     [](const TempDir& dir, const std::string& path) {
       std::string bytes = realStoreBytes(dir);
       // Starts at byte 4196 and changes every seventh byte, so the file header stays intact and
       // the damage is found only by looking further in.
       for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
       test::writeFile(path, bytes);
     }},
    {"cut in half",
     [](const TempDir& dir, const std::string& path) {
       std::string bytes = realStoreBytes(dir);
       // The header survives here too, but the file is shorter than the size its content was
       // written for.
       test::writeFile(path, bytes.substr(0, bytes.size() / 2));
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase; failures then show the case's name instead of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class PrefsRecoveryTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsRecoveryTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  TempDir dir;
  const std::string path = dir.file(PrefsStore::kFileName);
  GetParam().damage(dir, path);
  // Read before the open below, which moves the file away; the copy is later compared with what
  // was set aside.
  const bool wasFile = fs::is_regular_file(path);
  const std::string damagedBytes = wasFile ? test::readFile(path) : std::string();

  std::string warning;
  auto store = PrefsStore::open(dir.path(), &warning);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->persistent()) << warning;
  EXPECT_TRUE(store->list().empty());
  EXPECT_NE(warning.find(path), std::string::npos) << warning;
  EXPECT_NE(warning.find("moved it to " + path + ".corrupt-"), std::string::npos) << warning;

  // The damaged file is kept, untouched, under the name the warning gives.
  std::vector<fs::path> aside;
  // Names ending in "-wal" are skipped because SQLite's write-ahead log may sit beside the
  // database, and only the database itself should count.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-") &&
        !entry.path().string().ends_with("-wal"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(warning.find(aside[0].string()), std::string::npos);
  if (wasFile) {
    EXPECT_EQ(test::readFile(aside[0].string()), damagedBytes);
  }

  // The new store works and persists.
  store->setInt("Chosen Player Key", 3);
  // Closes the store first, so the value read next comes from disk; the empty second warning shows
  // the recovery isn't repeated.
  store.reset();
  std::string second;
  EXPECT_EQ(PrefsStore::open(dir.path(), &second)->getInt("Chosen Player Key"), 3);
  EXPECT_EQ(second, "");
  EXPECT_EQ(checkPrefsFileIntegrity(path), "ok");
}

// Parameter names can't contain spaces, so "cut in half" becomes "cutinhalf". Case names must
// still differ once the spaces are gone.
INSTANTIATE_TEST_SUITE_P(Damage, PrefsRecoveryTest, ::testing::ValuesIn(kDamageCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
});

// Damages the same path twice. Two files must remain at the end, so the second move may not
// overwrite the first, even when both happen within moments of each other.
TEST(PrefsRecoveryTest, SecondDamageGetsItsOwnAsideName) {
  TempDir dir;
  const std::string path = dir.file(PrefsStore::kFileName);
  for (int round = 0; round < 2; ++round) {
    test::writeFile(path, std::string(8192, 'x'));
    std::string warning;
    PrefsStore::open(dir.path(), &warning);
    EXPECT_NE(warning.find("moved it to"), std::string::npos);
  }
  int asideFiles = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    asideFiles += entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
  EXPECT_EQ(asideFiles, 2);
}

TEST(PrefsRecoveryTest, EmptyFileIsAFreshStoreNotADamagedOne) {
  TempDir dir;
  test::writeFile(dir.file(PrefsStore::kFileName), "");
  // Starts out non-empty, so the check below proves that open() clears the warning when there is
  // nothing to report.
  std::string warning = "unset";
  auto store = PrefsStore::open(dir.path(), &warning);
  EXPECT_EQ(warning, "");
  EXPECT_TRUE(store->persistent());
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"));
}

TEST(PrefsRecoveryTest, UnusableFolderFallsBackToMemoryWithAWarning) {
  TempDir dir;
  // A plain file stands where the data folder's parent should be, so the folder can't be created
  // whatever the user's permissions.
  test::writeFile(dir.file("not-a-folder"), "x");
  const std::string dataDir = dir.file("not-a-folder/gemroll");
  std::string warning;
  auto store = PrefsStore::open(dataDir, &warning);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->persistent());
  EXPECT_NE(warning.find(dataDir), std::string::npos) << warning;
  EXPECT_NE(warning.find("will not be saved"), std::string::npos) << warning;
  store->setInt("still works", 2);  // the game keeps running on memory
  EXPECT_EQ(store->getInt("still works"), 2);
}

}  // namespace
}  // namespace gr
