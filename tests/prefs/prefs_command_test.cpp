// `gemroll prefs ...`: what it prints and the exit codes scripts rely on.
#include "platform/prefs/prefs_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/prefs/prefs_store.h"
#include "temp_dir.h"

namespace gr {
namespace {

// What a script would see of one call: the exit code and the two output streams, kept apart so a
// test can require either to be empty.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class PrefsCommandTest : public ::testing::Test {
 protected:
  // Calls the command in-process on the test's own folder. Calls within a test share that folder,
  // so a later get or list sees what an earlier set wrote.
  Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runPrefsCommand(args, dir_.path(), out, err);
    return {code, out.str(), err.str()};
  }

  test::TempDir dir_;
};

TEST_F(PrefsCommandTest, SetThenGetPrintsTheBareValue) {
  struct Case {
    const char* type;
    const char* value;
    const char* printed;
  };
  // The printed text is the value in its normal form, not an echo of the input: 1e-3 comes back as
  // 0.001. The second int is the smallest 32-bit value, and the empty string prints just a
  // newline.
  const Case cases[] = {
      {"int", "35", "35\n"},
      {"int", "-2147483648", "-2147483648\n"},
      {"float", "0.3", "0.3\n"},  // shortest form that reads back as the same float
      {"float", "1e-3", "0.001\n"},
      {"float", "-0", "-0\n"},
      {"string", "Gold Medal", "Gold Medal\n"},
      {"string", "", "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    // The same key is used throughout, so each set also replaces the previous value, even one of
    // another type.
    const Outcome set = run({"set", "It's RainingGoldKey", c.type, c.value});
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.out, "");
    const Outcome get = run({"get", "It's RainingGoldKey"});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, c.printed);
  }
}

TEST_F(PrefsCommandTest, SetIsSeenByTheGameWithItsType) {
  ASSERT_EQ(run({"set", "musicVolumeKey", "float", "0.75"}).code, 0);
  ASSERT_EQ(run({"set", "Chosen Player Key", "int", "4"}).code, 0);
  auto store = PrefsStore::open(dir_.path(), nullptr);
  EXPECT_EQ(store->getFloat("musicVolumeKey"), 0.75f);
  EXPECT_EQ(store->getInt("Chosen Player Key"), 4);
  // A key stored as a float is not converted when read as an int; the caller gets its default,
  // here -1.
  EXPECT_EQ(store->getInt("musicVolumeKey", -1), -1);
}

TEST_F(PrefsCommandTest, ListPrintsKeyTypeValueSortedByKey) {
  // Written in a different order from the expected one. In byte order '3' comes before 'D' and 'D'
  // before 's', so capitals sort ahead of small letters.
  run({"set", "soundVolumeKey", "float", "0.5"});
  run({"set", "Donut_MEDAL", "string", "Silver Medal"});
  run({"set", "3_SCORE", "int", "1200"});
  const Outcome list = run({"list"});
  EXPECT_EQ(list.code, 0);
  EXPECT_EQ(list.out,
            "3_SCORE\tint\t1200\n"
            "Donut_MEDAL\tstring\tSilver Medal\n"
            "soundVolumeKey\tfloat\t0.5\n");
}

TEST_F(PrefsCommandTest, ClearRemovesEveryKey) {
  run({"set", "highScore", "int", "9000"});
  run({"set", "TUT_TIP_TEXT", "string", "Jump"});
  EXPECT_EQ(run({"clear"}).code, 0);
  EXPECT_EQ(run({"list"}).out, "");
  EXPECT_EQ(run({"get", "highScore"}).code, 1);
}

// Exit code 1 means the key is absent, unlike 2 for bad usage, so scripts can tell the two apart;
// the explanation goes to the error stream only.
TEST_F(PrefsCommandTest, AbsentKeyExitsOneAndPrintsNothing) {
  const Outcome get = run({"get", "Number of Hard Levels Completed"});
  EXPECT_EQ(get.code, 1);
  EXPECT_EQ(get.out, "");
  EXPECT_NE(get.err.find("Number of Hard Levels Completed"), std::string::npos);
}

TEST_F(PrefsCommandTest, BadUsageAndBadValuesExitTwoWithAMessage) {
  // The calls up to "double" have a wrong command, argument count or type; the rest have bad
  // values. 2147483648 is one above the largest 32-bit int, 1e60 is beyond a float's range, and "
  // 1" fails for its leading space.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"lst"},
      {"get"},
      {"get", "a", "b"},
      {"list", "extra"},
      {"set", "k", "int"},
      {"set", "k", "double", "1"},
      {"set", "k", "int", "12x"},
      {"set", "k", "int", "2147483648"},
      {"set", "k", "int", "1.5"},
      {"set", "k", "int", ""},
      {"set", "k", "float", "abc"},
      {"set", "k", "float", "1e60"},
      {"set", "k", "float", " 1"},
  };
  for (const auto& args : cases) {
    // Brackets make an empty argument visible in the trace: the empty int shows as
    // [set][k][int][].
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("usage: gemroll prefs"), std::string::npos) << outcome.err;
  }
  EXPECT_EQ(run({"get", "k"}).code, 1);  // no rejected set wrote anything
}

}  // namespace
}  // namespace gr
