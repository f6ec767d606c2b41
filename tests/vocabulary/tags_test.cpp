// Every tag the content writes is one the game knows, and the table names each once.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "vocabulary/tags.h"

namespace game {
namespace {

// Holds the content and the tag table against each other. Each .json file under the content folder
// is searched as plain text for tag fields, and Tags::isKnown must accept what is found; the table
// itself is then checked for duplicates and for strings it must reject.
TEST(Tags, EveryTagTheContentWritesIsInTheTable) {
  // The delimiter "re" is needed because the pattern itself contains )", which would end a plain
  // raw string.
  const std::regex tagField(R"re("tag"\s*:\s*"([^"]*)")re");
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GEMROLL_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Needs a name of its own: the regex iterators and their matches point into it.
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), tagField), end; m != end; ++m, ++seen)
      EXPECT_TRUE(Tags::isKnown((*m)[1].str())) << entry.path() << " writes the unknown tag \"" << (*m)[1] << "\"";
  }
  // Without a single match the loop would pass having checked nothing.
  EXPECT_GT(seen, 0) << "no tag found under " << GEMROLL_CONTENT_DIR;
}

TEST(Tags, TheTableNamesEachTagOnceAndKnowsNoOther) {
  std::set<std::string> names;
  for (const Tags::Entry& e : Tags::table()) EXPECT_TRUE(names.insert(e.tag).second) << e.tag << " twice";
  EXPECT_TRUE(Tags::isKnown(Tags::DESTROYEMY));
  EXPECT_FALSE(Tags::isKnown("player"));  // case counts
  EXPECT_FALSE(Tags::isKnown(""));
}

}  // namespace
}  // namespace game
