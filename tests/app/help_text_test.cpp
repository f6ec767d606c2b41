// The --help text is the README's command-line section: every option it names must be one
// the command line takes, and the generated text must carry the whole section.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "command_line.h"

TEST(HelpText, EveryOptionItNamesIsTaken) {
  const std::string help = gr::app::usage();
  std::set<std::string> named;
  const std::regex option("--[a-z][a-z-]*");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    named.insert(it->str());
  EXPECT_GE(named.size(), 15u) << help;  // the block was cut short by the generator
  for (const std::string& o : named) {
    std::string error;
    gr::app::parseCommandLine({o}, error);
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << o << ": " << error;
  }
  for (const char* line : {"gemroll prefs ", "gemroll sound export", "gemroll --help | --version"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}
