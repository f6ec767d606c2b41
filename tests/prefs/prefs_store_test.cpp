// The store's contract: typed values kept apart, defaults, presence, clearing,
// keys kept character for character, and values surviving a reopen of the file.
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>

#include "temp_dir.h"

namespace gr {
namespace {

using test::TempDir;

// Gives the file-backed store in dir and marks the calling test as failed if opening it produced a
// warning. The check is an EXPECT because the ASSERT macros need a function that returns void; a
// test therefore goes on with the store even after a warning.
std::unique_ptr<PrefsStore> openQuietly(const std::string& dir) {
  std::string warning;
  auto store = PrefsStore::open(dir, &warning);
  EXPECT_EQ(warning, "");
  return store;
}

// What each typed getter returns for a key, with sentinel defaults.
struct Reads {
  std::int32_t asInt;
  float asFloat;
  std::string asString;
};
// A getter falls back to its default for an absent key and also for a value of another type, so
// -7, -7.5f and "def" mark the getters that found nothing. This works as long as no test stores
// one of those three values itself.
Reads readAll(const PrefsStore& store, const std::string& key) {
  return {store.getInt(key, -7), store.getFloat(key, -7.5f), store.getString(key, "def")};
}

TEST(PrefsStoreTest, EachTypeIsReadOnlyAsItself) {
  auto store = PrefsStore::openInMemory();
  store->setInt("i", 1);
  store->setFloat("f", 1.0f);
  store->setString("s", "1");

  struct Case {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // No getter converts: 1.0f under "f" must give -7 from getInt, not 1, and the text "1" under "s"
  // must not be parsed as a number. The last case shows that a key of the wrong type and an absent
  // key read alike.
  for (const Case& c : {Case{"i", 1, -7.5f, "def"}, Case{"f", -7, 1.0f, "def"}, Case{"s", -7, -7.5f, "1"},
                        Case{"absent", -7, -7.5f, "def"}}) {
    SCOPED_TRACE(c.key);
    const Reads reads = readAll(*store, c.key);
    EXPECT_EQ(reads.asInt, c.asInt);
    EXPECT_EQ(reads.asFloat, c.asFloat);
    EXPECT_EQ(reads.asString, c.asString);
  }
}

TEST(PrefsStoreTest, DefaultsApplyOnlyToAbsentKeys) {
  auto store = PrefsStore::openInMemory();
  EXPECT_EQ(store->getInt("Number of Easy Levels Completed"), 0);
  EXPECT_EQ(store->getFloat("musicVolumeKey", 0.3f), 0.3f);
  EXPECT_EQ(store->getString("TUT_TIP_TEXT"), "");
  // Asked after the getFloat above on purpose: reading with a default must not store that default.
  EXPECT_FALSE(store->hasKey("musicVolumeKey"));

  store->setFloat("musicVolumeKey", 0.0f);  // a stored zero is not "absent"
  EXPECT_TRUE(store->hasKey("musicVolumeKey"));
  EXPECT_EQ(store->getFloat("musicVolumeKey", 0.3f), 0.0f);
}

TEST(PrefsStoreTest, SetReplacesTheValueAndItsType) {
  TempDir dir;
  {
    // The inner scope closes this store before the next one opens, so the reads further down come
    // from the file and not from this store's memory.
    auto store = openQuietly(dir.path());
    store->setInt("k", 5);
    store->setString("k", "five");
    store->setFloat("k", 5.5f);
    // The key goes from int to string to float and back to int, so a leftover from an earlier type
    // would show up in the string or float read below.
    store->setInt("k", 6);
  }
  auto store = openQuietly(dir.path());
  const Reads reads = readAll(*store, "k");
  EXPECT_EQ(reads.asInt, 6);
  EXPECT_EQ(reads.asFloat, -7.5f);
  EXPECT_EQ(reads.asString, "def");
  // One entry per key, whatever types it has held; a store that kept a row for each type would
  // list three here.
  ASSERT_EQ(store->list().size(), 1u);
}

// Keys from the game and keys that would break SQL built from strings.
const std::vector<std::string> kOddKeys = {
    "=)GoldKey",
    "=)_MEDAL",
    "Number of Easy Levels Completed",
    "It's RainingGoldKey",
    "number of easy levels completed",  // case matters
    "LEVEL_54_TIME_KEY",
    "Robert'); DROP TABLE prefs;--",
    "quote \" and backslash \\",
    "%_* wildcards ?1 :name",
    "tab\tnew\nline",
    "Ünïcödé ☃",
    " leading and trailing ",
    "",
};

TEST(PrefsStoreTest, OddKeysKeepEveryCharacterAcrossReopen) {
  TempDir dir;
  {
    auto store = openQuietly(dir.path());
    // Each key gets its own number, and none equals getInt's default of 0. If two keys were
    // merged, the later number would show under both: "Number of Easy Levels Completed" (index 2)
    // holds 102, and would read 104 if case were ignored, because its lower-case twin is index 4.
    for (size_t i = 0; i < kOddKeys.size(); ++i) store->setInt(kOddKeys[i], static_cast<std::int32_t>(i) + 100);
  }
  auto store = openQuietly(dir.path());
  for (size_t i = 0; i < kOddKeys.size(); ++i) {
    SCOPED_TRACE(kOddKeys[i]);
    EXPECT_EQ(store->getInt(kOddKeys[i]), static_cast<std::int32_t>(i) + 100);
  }
  const std::vector<PrefEntry> entries = store->list();
  ASSERT_EQ(entries.size(), kOddKeys.size());
  // Strictly less, so this checks the order of list() and the absence of duplicates at once.
  // std::string compares bytes as unsigned values, which puts the empty key first and the key
  // starting with a non-ASCII letter after the ASCII ones.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].key, entries[i].key);
  // Differs from the stored "=)GoldKey" in case alone.
  EXPECT_FALSE(store->hasKey("=)goldkey"));
}

TEST(PrefsStoreTest, ValuesReadBackBitExactAfterReopen) {
  const std::vector<float> floats = {0.3f,
                                     0.5f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::infinity(),
                                     std::bit_cast<float>(0x7fc01234u),  // NaN with a payload
                                     16777217.0f};
  const std::vector<std::int32_t> ints = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // The length 10 is given because building the string from the bare literal would stop at the nul
  // and keep just "nul".
  const std::vector<std::string> strings = {"", "Gold Medal", std::string("nul\0inside", 10), std::string(100000, 'x')};
  TempDir dir;
  {
    auto store = openQuietly(dir.path());
    for (size_t i = 0; i < floats.size(); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < ints.size(); ++i) store->setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < strings.size(); ++i) store->setString("s" + std::to_string(i), strings[i]);
  }
  auto store = openQuietly(dir.path());
  // Bits are compared rather than values: -0.0f == 0.0f would hide a lost sign, and a NaN is
  // unequal even to itself. The defaults in these three loops (1.0f, 1 and "?") are not among the
  // stored values, so a lost entry can't pass as a match.
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("f" + std::to_string(i), 1.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << i;
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->getInt("i" + std::to_string(i), 1), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store->getString("s" + std::to_string(i), "?"), strings[i]);
}

TEST(PrefsStoreTest, DeleteAllEmptiesMemoryAndFile) {
  TempDir dir;
  {
    auto store = openQuietly(dir.path());
    // The stored value is 0, the same as getInt's default, so the clearing is checked with hasKey;
    // a read could not tell the two apart.
    store->setInt("BUTTON_0_UNLOCKED", 0);
    store->setFloat("soundVolumeKey", 0.8f);
    store->setString("Donut_MEDAL", "Gold Medal");
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("BUTTON_0_UNLOCKED"));
    EXPECT_EQ(store->getFloat("soundVolumeKey", 0.5f), 0.5f);
    EXPECT_TRUE(store->list().empty());
    // Written after the clear and in the same session. Finding exactly this one entry after the
    // reopen shows both that the three old rows left the file and that the clear did not take
    // later writes with it.
    store->setInt("after clear", 1);
  }
  auto store = openQuietly(dir.path());
  ASSERT_EQ(store->list().size(), 1u);
  EXPECT_EQ(store->getInt("after clear"), 1);
}

TEST(PrefsStoreTest, EverySetIsInTheFileBeforeTheStoreCloses) {
  TempDir dir;
  auto writer = openQuietly(dir.path());
  writer->setInt("highScore", 4200);
  writer->setString("TUT_TIP_TEXT", "JumpTutorial");
  // The second write to the same key lets the reader tell the latest value from an earlier one:
  // 4300, not 4200.
  writer->setInt("highScore", 4300);
  auto reader = openQuietly(dir.path());  // a second connection, writer still open
  EXPECT_EQ(reader->getInt("highScore"), 4300);
  EXPECT_EQ(reader->getString("TUT_TIP_TEXT"), "JumpTutorial");
}

TEST(PrefsStoreTest, SaveFoldsEverythingIntoTheMainFile) {
  TempDir dir;
  // This second folder receives the main file and nothing else, so a store opened there has no log
  // to take the value from.
  TempDir copy;
  auto store = openQuietly(dir.path());
  store->setInt("LEVEL_3_TIME_KEY", 41);
  // The store stays open while its file is copied, so the value must have been moved by this call
  // and not by the closing of the store.
  store->save();
  // The main file alone, without its log, must now hold the value.
  std::filesystem::copy_file(dir.file(PrefsStore::kFileName), copy.file(PrefsStore::kFileName));
  EXPECT_EQ(openQuietly(copy.path())->getInt("LEVEL_3_TIME_KEY"), 41);
  EXPECT_EQ(store->writeError(), "");
}

TEST(PrefsStoreTest, OpenCreatesNestedDataFolders) {
  TempDir dir;
  const std::string nested = dir.file("a/b/gemroll");
  // The temporary store is destroyed at the end of this statement, so the later read opens the
  // file afresh. None of the three folders a, b and gemroll exists beforehand.
  openQuietly(nested)->setInt("x", 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/" + PrefsStore::kFileName));
  EXPECT_EQ(openQuietly(nested)->getInt("x"), 1);
}

}  // namespace
}  // namespace gr
