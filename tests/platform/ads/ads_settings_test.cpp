// ads_settings_test.cpp -- the ads section of the services settings file: the shipped
// one loads, and every kind of bad file is refused with the file and the JSON path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../bad_settings_file.h"
#include "platform/ads/ads_settings.h"

namespace {

using gr::test::BadFile;
using gr::test::writeTempSettings;

TEST(ServicesSettings, TheShippedFileLoads) {
  // Reads the real content file, so editing the shipped settings can make this test fail.
  const std::string file = std::string(GEMROLL_CONTENT_DIR) + "/" + gr::kServicesSettingsFile;
  gr::AdsSettings ads;
  ASSERT_TRUE(gr::loadAdsSettings(file, ads));
  EXPECT_FALSE(ads.androidStoreGameId.empty());
  // Catches one store's id being pasted into both fields.
  EXPECT_NE(ads.androidStoreGameId, ads.appleStoreGameId);
  // ASSERT, because the next line dereferences the result.
  ASSERT_NE(ads.placement("display"), nullptr);
  // The subsystem tests lean on the same figures: the display card counts "Close in 2" and the
  // rewarded video "Ends in 10".
  EXPECT_DOUBLE_EQ(ads.placement("display")->closeAfterSeconds, 2.0);
  EXPECT_DOUBLE_EQ(ads.placement("video")->closeAfterSeconds, 5.0);
  EXPECT_DOUBLE_EQ(ads.placement("rewardedVideo")->lengthSeconds, 10.0);
}

class BadAdsSettings : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadAdsSettings, AreRefusedNamingFileAndPath) {
  const BadFile c = GetParam();
  // The returned path is kept because the error must contain it in full.
  const std::string file = writeTempSettings(c.name, c.text);
  gr::AdsSettings s;
  const gr::Result r = gr::loadAdsSettings(file, s);
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find(file), std::string::npos) << r.message();
  // The expected text is a full JSON path where the faulty value is present, but may be just the
  // key when it is missing.
  EXPECT_NE(r.message().find(c.mentions), std::string::npos) << r.message();
}

// Each text keeps the rest of the section valid, so only the rule under test can refuse it. In
// "close-after-end" both times are fine alone, but 5 lies past the end at 3; two fields clash, so
// the path stops at the placement.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAdsSettings,
    ::testing::Values(
        BadFile{"syntax", "{\"ads\": {", "parse"}, BadFile{"no-section", "{}", "\"ads\""},
        BadFile{"unknown-key", R"({"ads": {"androidStoreGameId": "a", "appleStoreGameId": "b", "colour": 1,
                 "placements": {"video": {}}}})",
                "$.ads.colour"},
        BadFile{"missing-id", R"({"ads": {"appleStoreGameId": "b", "placements": {"video": {}}}})",
                "androidStoreGameId"},
        BadFile{"empty-id",
                R"({"ads": {"androidStoreGameId": "", "appleStoreGameId": "b", "placements": {"video": {}}}})",
                "$.ads.androidStoreGameId"},
        BadFile{"negative-time", R"({"ads": {"androidStoreGameId": "a", "appleStoreGameId": "b",
                 "placements": {"video": {"closeAfterSeconds": -1}}}})",
                "$.ads.placements.video.closeAfterSeconds"},
        BadFile{"close-after-end", R"({"ads": {"androidStoreGameId": "a", "appleStoreGameId": "b",
                 "placements": {"video": {"closeAfterSeconds": 5, "lengthSeconds": 3}}}})",
                "$.ads.placements.video"},
        BadFile{"no-placements", R"({"ads": {"androidStoreGameId": "a", "appleStoreGameId": "b", "placements": {}}})",
                "$.ads.placements"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "no-section"
      // becomes "no_section". The row itself keeps its hyphens.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST(ServicesSettings, AMissingFileIsNamed) {
  gr::AdsSettings a;
  // There is no JSON path to report here, so the file name is the one thing the error must give.
  const gr::Result r = gr::loadAdsSettings("/nonexistent/services.json", a);
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("/nonexistent/services.json"), std::string::npos);
}

TEST(AdsProviderMode, ParsesTheThreeNames) {
  EXPECT_EQ(gr::parseAdsProviderMode("normal"), gr::AdsProviderMode::Normal);
  EXPECT_EQ(gr::parseAdsProviderMode("instant"), gr::AdsProviderMode::Instant);
  EXPECT_EQ(gr::parseAdsProviderMode("off"), gr::AdsProviderMode::Off);
  // Matching is case-sensitive, and an unknown name gives an empty optional rather than a default
  // mode.
  EXPECT_FALSE(gr::parseAdsProviderMode("Normal").has_value());
}

}  // namespace
