// house_ad_content_test.cpp -- the house ads' cards: the tips file, the turn of the
// three kinds, and which level and skin the teasers pick from the saved progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/prefs/prefs_store.h"
#include "services/house_ad_content.h"
#include "test_engine.h"
#include "vocabulary/ball_skin_names.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game {
namespace {

// EXPECT rather than ASSERT, since gtest's fatal checks only work in functions returning void. A
// failed load is therefore reported with its message, but the caller still gets whatever was read,
// possibly an empty list.
std::vector<HouseAdContent::Tip> shippedTips() {
  std::vector<HouseAdContent::Tip> tips;
  const gr::Result r =
      HouseAdContent::loadTips(std::string(GEMROLL_CONTENT_DIR) + "/" + HouseAdContent::kTipsFile, tips);
  EXPECT_TRUE(r) << r.message();
  return tips;
}

// The count pins the shipped data: adding or dropping a tip in the file means changing 17 here
// too. The find checks that loading keeps the raw "\r\n" and the space after it; the break is only
// simplified when a card is made from the tip.
TEST(HouseAdTips, TheShippedTableHasTheSeventeenTips) {
  const auto tips = shippedTips();
  ASSERT_EQ(tips.size(), 17u);
  const auto controls = std::find_if(tips.begin(), tips.end(), [](const auto& t) { return t.name == "Controls"; });
  ASSERT_NE(controls, tips.end());
  EXPECT_NE(controls->text.find("game.\r\n Collect"), std::string::npos) << "two lines, the second with its space";
}

TEST(HouseAdTips, ABadFileIsNamed) {
  const auto file = std::filesystem::temp_directory_path() / "gemroll-bad-tips.json";
  // Valid JSON whose entry has a name but no text, so the failure comes from the check of the
  // entry, not from parsing. The unnamed stream is closed at the end of this statement, so the
  // file is complete before loadTips opens it.
  std::ofstream(file) << R"({"tips": [{"name": "Jump"}]})";
  std::vector<HouseAdContent::Tip> tips;
  const gr::Result r = HouseAdContent::loadTips(file.string(), tips);
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find(file.string()), std::string::npos);
  // The message must also point inside the file: the first entry of "tips" has index 0.
  EXPECT_NE(r.message().find("$.tips[0]"), std::string::npos);
}

struct ContentFixture : ::testing::Test {
  gr::test::TestEngine t;
  std::unique_ptr<gr::PrefsStore> prefs = gr::PrefsStore::openInMemory();
  // The engine gets a bare pointer while the fixture keeps ownership. gtest builds a new fixture
  // for each test, so progress stored by one test does not reach the next.
  ContentFixture() { t->setService<gr::PrefsStore>(prefs.get()); }
};

// Each nextCard call moves the turn on, so the order of the calls matters: tip, level, skin, then
// tip again. The fourth call gives the second tip, which shows that the tips keep their own place
// while the other kinds take their turns.
TEST_F(ContentFixture, KindsTakeTurnsAndTipsGoInOrderWithPlainLineBreaks) {
  HouseAdContent content(t.engine(), {{"Jump", "Jump!"}, {"Controls", "one\r\n two"}});
  const gr::AdCard first = content.nextCard("display");
  EXPECT_EQ(first.body, "Jump!");
  EXPECT_NE(content.nextCard("video").headline.find("level"), std::string::npos);
  EXPECT_NE(content.nextCard("video").headline.find("New ball"), std::string::npos);
  // The tip's "\r\n" became "\n" on the card, and the space that starts the second line stayed.
  EXPECT_EQ(content.nextCard("display").body, "one\n two");
  // A tip has no ball colour to show, so its swatch is fully transparent.
  EXPECT_EQ(first.swatch.a, 0.0f);
}

struct TeaserCase {
  int easyDone, easyGold, hardDone, hardGold;
  std::string headline;  // empty: nothing left to tease
  std::string body;
  friend void PrintTo(const TeaserCase& c, std::ostream* os) {
    *os << "easyDone=" << c.easyDone << " easyGold=" << c.easyGold << " hardDone=" << c.hardDone
        << " hardGold=" << c.hardGold << " -> " << (c.headline.empty() ? "no teaser" : c.headline);
  }
};

class LevelTeaser : public ContentFixture, public ::testing::WithParamInterface<TeaserCase> {};

// All four counters are written, zeros included, so a row depends on nothing but its own numbers.
// A row with an empty headline must give no card at all, rather than a card with empty text.
TEST_P(LevelTeaser, PicksTheFirstLevelTheMenusStillLock) {
  const TeaserCase c = GetParam();
  prefs->setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, c.easyDone);
  prefs->setInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, c.easyGold);
  prefs->setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, c.hardDone);
  prefs->setInt(GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS, c.hardGold);
  HouseAdContent content(t.engine(), shippedTips());
  const auto card = content.levelTeaser();
  if (c.headline.empty()) {
    EXPECT_FALSE(card);
    return;
  }
  ASSERT_TRUE(card);
  EXPECT_EQ(card->headline, c.headline);
  EXPECT_EQ(card->body, c.body);
}

// The easy rows fit done + gold + 2: 0 gives level 2, 3 done with 1 gold gives 6, 33 gives 35. At
// 34 done the sum passes the last easy level and the card turns to the bonus levels. The hard rows
// fit hard done + 2, with easy gold left out: 25 done and 2 easy gold still give 27. At 26 done
// nothing is left to tease.
INSTANTIATE_TEST_SUITE_P(Progress, LevelTeaser,
                         ::testing::Values(TeaserCase{0, 0, 0, 0, "Coming up: level 2", "\"Gem Collecting\""},
                                           TeaserCase{3, 1, 0, 0, "Coming up: level 6", "\"Shapes\""},
                                           TeaserCase{33, 0, 0, 0, "Coming up: level 35", "\"Surfs Up\""},
                                           TeaserCase{34, 0, 0, 0, "Bonus levels ahead",
                                                      "\"It's Raining\" and 26 more hard levels"},
                                           TeaserCase{35, 0, 0, 0, "Coming up: bonus level 2", "\"Divided\""},
                                           TeaserCase{35, 2, 25, 0, "Coming up: bonus level 27", "\"Tippy\""},
                                           TeaserCase{35, 0, 26, 0, "", ""}));

TEST_F(ContentFixture, SkinTeaserNamesTheFirstLockedSkinAndWhatItNeeds) {
  HouseAdContent content(t.engine(), shippedTips());
  auto card = content.skinTeaser();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->headline, "New ball: " + BallSkinNames::skinName(1));
  EXPECT_NE(card->body.find("3 more levels"), std::string::npos) << card->body;
  // Storing a value under skin 1's key takes it out of the running, so skin 2 is next. With 6
  // levels done skin 2 needs no more, and the body changes from a count of levels to saying it is
  // waiting.
  prefs->setInt(PrefKeys::skinUnlockKey(1), 1);
  prefs->setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 6);
  card = content.skinTeaser();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->headline, "New ball: " + BallSkinNames::skinName(2));
  EXPECT_NE(card->body.find("waiting"), std::string::npos) << "offered already: " << card->body;
  // Starts at 2 because skin 1 was marked above; after the loop every skin from 1 up is unlocked
  // and no teaser can be made.
  for (int k = 2; k < BallSkinNames::SKIN_COUNT; ++k) prefs->setInt(PrefKeys::skinUnlockKey(k), k);
  EXPECT_FALSE(content.skinTeaser());
  EXPECT_FALSE(content.nextCard("display").body.empty()) << "a tip stands in";
}

}  // namespace
}  // namespace game
