// game_services_settings_test.cpp -- the game-services section of the services settings
// file: the shipped one loads, and every kind of bad file is refused with the file and
// the JSON path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../bad_settings_file.h"
#include "platform/gameservices/game_services_settings.h"

namespace {

using gr::test::BadFile;
using gr::test::writeTempSettings;

// Only checks that both ids are present, not what they are, so the shipped values can change
// without touching this test.
TEST(GameServicesSettings, TheShippedFileLoads) {
  const std::string file = std::string(GEMROLL_CONTENT_DIR) + "/" + gr::kGameServicesSettingsFile;
  gr::GameServicesSettings gs;
  ASSERT_TRUE(gr::loadGameServicesSettings(file, gs));
  EXPECT_FALSE(gs.applicationId.empty());
  EXPECT_FALSE(gs.leaderboardHighScoreId.empty());
}

class BadGameServicesSettings : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadGameServicesSettings, AreRefusedNamingFileAndPath) {
  const BadFile c = GetParam();
  // The "gs-" prefix keeps these files apart from other settings tests' files in the shared temp
  // folder, and each case's own name keeps the cases apart.
  const std::string file = writeTempSettings(std::string("gs-") + c.name, c.text);
  gr::GameServicesSettings s;
  const gr::Result r = gr::loadGameServicesSettings(file, s);
  ASSERT_FALSE(r);
  // The temp path must appear in the message, so a bare JSON path without the file is not enough.
  EXPECT_NE(r.message().find(file), std::string::npos) << r.message();
  EXPECT_NE(r.message().find(c.mentions), std::string::npos) << r.message();
}

// Each case breaks one thing: the section is absent, a key is not known, a required id is missing,
// or an id has the wrong JSON type.
INSTANTIATE_TEST_SUITE_P(
    Files, BadGameServicesSettings,
    ::testing::Values(BadFile{"no-section", R"({"ads": {}})", "\"gameServices\""},
                      BadFile{"unknown-key",
                              R"({"gameServices": {"applicationId": "a", "leaderboardHighScoreId": "b", "x": 1}})",
                              "$.gameServices.x"},
                      BadFile{"missing-board", R"({"gameServices": {"applicationId": "a"}})", "leaderboardHighScoreId"},
                      BadFile{"number-id", R"({"gameServices": {"applicationId": 7, "leaderboardHighScoreId": "b"}})",
                              "$.gameServices.applicationId"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so
      // "no-section" becomes "no_section".
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

}  // namespace
