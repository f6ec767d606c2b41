// main_menu_test.cpp -- the main menu's badges, its buttons and the invisible-button
// sequence that opens every level.
#include <string>

#include "menu_fixture.h"
#include "menus/main_menu_scene_controller.h"
#include "platform/ui/image.h"
#include "vocabulary/global_constants.h"

namespace game::test {
namespace {

class MainMenuTest : public MenuTest {
 protected:
  MainMenuSceneController& menu() { return single<MainMenuSceneController>(); }
  bool left() { return menu().leftInvisButton->interactable; }
  bool right() { return menu().rightInvisButton->interactable; }
  void pressLeft() { tap("Main Menu/Left Invis Button"); }
  void pressRight() { tap("Main Menu/Right Invis Button"); }
  void pressAlternately(int press) { press % 2 ? pressLeft() : pressRight(); }  // press 1 is the left one
  int easyDone() { return prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0); }
};

TEST_F(MainMenuTest, FreshInstallShowsNoBadgeAndOnlyTheLeftInvisibleButton) {
  openMainMenu();
  EXPECT_FALSE(menu().bonusLevelStar->enabled());
  EXPECT_FALSE(menu().skinsStar->enabled());
  EXPECT_FALSE(menu().leaderboardStar->enabled());
  EXPECT_TRUE(left());
  EXPECT_FALSE(right());
}

struct BadgeCase {
  const char* key;
  int value;  // -1: the key is absent
  bool shown;
  friend void PrintTo(const BadgeCase& c, std::ostream* os) {
    *os << c.key;
    if (c.value < 0)
      *os << " absent";
    else
      *os << "=" << c.value;
    *os << " -> " << (c.shown ? "shown" : "hidden");
  }
};

class BadgeTest : public MainMenuTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, ABadgeShowsOnlyWhileItsKeyHoldsNonZero) {
  const BadgeCase c = GetParam();
  // Stored before openMainMenu, so the menu finds the value when it sets its badges.
  if (c.value >= 0) prefs().setInt(c.key, c.value);
  openMainMenu();
  // As a std::string the key is compared by its text, not by its pointer. A key that is neither of
  // the first two is taken as the leaderboard's, so a new badge needs its own branch.
  const std::string key = c.key;
  gr::Image& badge = key == GlobalConstants::BONUS_LEVELS_STAR ? *menu().bonusLevelStar
                     : key == GlobalConstants::SKINS_STAR      ? *menu().skinsStar
                                                               : *menu().leaderboardStar;
  EXPECT_EQ(badge.enabled(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Keys, BadgeTest,
                         ::testing::Values(BadgeCase{"BonusLevelStars", -1, false},
                                           BadgeCase{"BonusLevelStars", 0, false},
                                           BadgeCase{"BonusLevelStars", 10, true}, BadgeCase{"SkinsStar", 0, false},
                                           BadgeCase{"SkinsStar", 10, true}, BadgeCase{"LeaderboardStar", -1, false},
                                           BadgeCase{"LeaderboardStar", 10, true}));

TEST_F(MainMenuTest, SixAlternatingPressesOpenEveryLevel) {
  openMainMenu();
  // After an odd press only the right button is live, after an even one only the left, so the
  // presses have to alternate. Five of them change no progress; the sixth, on the right, opens
  // everything.
  for (int press = 1; press <= 5; ++press) {
    pressAlternately(press);
    EXPECT_EQ(left(), press % 2 == 0) << "after press " << press;
    EXPECT_EQ(right(), press % 2 == 1) << "after press " << press;
  }
  EXPECT_EQ(easyDone(), 0);
  pressRight();
  EXPECT_EQ(easyDone(), 35);
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, 0), 27);
  EXPECT_EQ(prefs().getInt(GlobalConstants::BONUS_LEVELS_STAR, 0), 10);
  // The skins badge is lit on this menu without its key being stored, so nothing in the store
  // keeps it, unlike the bonus badge with its stored 10.
  EXPECT_FALSE(prefs().hasKey(GlobalConstants::SKINS_STAR));
  EXPECT_TRUE(menu().bonusLevelStar->enabled());
  EXPECT_TRUE(menu().skinsStar->enabled());
  // Both buttons go off at the end, so the sequence cannot be run a second time from this menu.
  EXPECT_FALSE(left());
  EXPECT_FALSE(right());
}

TEST_F(MainMenuTest, PressingTheInactiveButtonCountsNothing) {
  openMainMenu();
  // The right button is not interactable until the left one has been pressed. Such a press must
  // neither count nor switch the pair.
  pressRight();  // not clickable yet
  EXPECT_EQ(menu().numberOfInvisClicks, 0);
  EXPECT_TRUE(left());
}

TEST_F(MainMenuTest, LeavingTheMenuStartsTheCountAgain) {
  openMainMenu();
  // Five presses are one short of opening the levels. If the count outlived the menu, a single
  // press after the return could open them all.
  for (int press = 1; press <= 5; ++press) pressAlternately(press);
  tap("Main Menu/Menu/Buttons/Options");  // the options menu replaces the main menu
  step();
  ASSERT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  tap("Options Menu/Panel/Back");  // and brings it back
  step();
  ASSERT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
  // menu() looks the controller up again, which matters here because the earlier one was unloaded
  // with its scene.
  EXPECT_EQ(menu().numberOfInvisClicks, 0);
  EXPECT_TRUE(left());
  EXPECT_FALSE(right());
  pressLeft();
  EXPECT_EQ(easyDone(), 0);
  EXPECT_EQ(menu().numberOfInvisClicks, 1);
}

TEST_F(MainMenuTest, AllEasyLevelsDoneLeavesBothInvisibleButtonsOff) {
  // At 35 completed easy levels neither button is enabled, so the sequence cannot start; on a
  // fresh store the left one is live.
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 35);
  openMainMenu();
  EXPECT_FALSE(left());
  EXPECT_FALSE(right());
}

TEST_F(MainMenuTest, BonusLevelsButtonClearsTheBadgeOnlyWhenItsKeyExists) {
  openMainMenu();
  tap("Main Menu/Menu/Bonus Levels");
  // Pressing the button without a stored badge must not create the key, not even with a 0.
  EXPECT_FALSE(prefs().hasKey(GlobalConstants::BONUS_LEVELS_STAR));
  EXPECT_TRUE(sceneOpen(GlobalConstants::HARD_LEVEL_MENU));
}

TEST_F(MainMenuTest, BonusLevelsButtonClearsAStoredBadgeEvenWhileTheLevelsAreClosed) {
  prefs().setInt(GlobalConstants::BONUS_LEVELS_STAR, 10);
  openMainMenu();
  ASSERT_TRUE(menu().bonusLevelStar->enabled());
  tap("Main Menu/Menu/Bonus Levels");
  // The default of -1 tells a key reset to 0 from one that was removed.
  EXPECT_EQ(prefs().getInt(GlobalConstants::BONUS_LEVELS_STAR, -1), 0);
  EXPECT_FALSE(menu().bonusLevelStar->enabled());
  EXPECT_TRUE(sceneOpen(GlobalConstants::BONUS_LEVEL_NOTICE));
}

TEST_F(MainMenuTest, BallSkinsButtonClearsItsBadgeAndOpensTheSkins) {
  prefs().setInt(GlobalConstants::SKINS_STAR, 10);
  openMainMenu();
  tap("Main Menu/Menu/Ball Skins");
  EXPECT_EQ(prefs().getInt(GlobalConstants::SKINS_STAR, -1), 0);
  EXPECT_FALSE(menu().skinsStar->enabled());
  EXPECT_TRUE(sceneOpen(GlobalConstants::BALL_SKINS));
  // The skins open over the main menu, which stays loaded, unlike the options menu, which replaces
  // it.
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
}

struct HighScoreCase {
  int stored;  // -1: no high score yet
  long long posted;
  friend void PrintTo(const HighScoreCase& c, std::ostream* os) {
    *os << "stored=";
    if (c.stored < 0)
      *os << "none";
    else
      *os << c.stored;
    *os << " -> posts " << c.posted;
  }
};

class HighScoreTest : public MainMenuTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScoreTest, PostsTheStoredTotalAndShowsTheLeaderboard) {
  const HighScoreCase c = GetParam();
  // A stored value of -1 leaves the key absent, and the menu then posts 0 rather than nothing.
  if (c.stored >= 0) prefs().setInt(GlobalConstants::HIGH_SCORE, c.stored);
  prefs().setInt(GlobalConstants::LEADERBOARD_STAR, 10);
  openMainMenu();
  tap("Main Menu/Menu/Buttons/High Score");
  // Asserted before scores[0] is read; it also shows that one press posts one score.
  ASSERT_EQ(leaderboard().scores.size(), 1u);
  EXPECT_EQ(leaderboard().scores[0], c.posted);
  EXPECT_EQ(leaderboard().screensShown, 1);
  EXPECT_EQ(prefs().getInt(GlobalConstants::LEADERBOARD_STAR, -1), 0);
  EXPECT_FALSE(menu().leaderboardStar->enabled());
}

INSTANTIATE_TEST_SUITE_P(Totals, HighScoreTest, ::testing::Values(HighScoreCase{-1, 0}, HighScoreCase{48210, 48210}));

TEST_F(MainMenuTest, ExitQuitsWithoutTouchingTheStore) {
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 4);
  openMainMenu();
  tap("Main Menu/Menu/Buttons/Exit");
  // Exit raises a request on the engine, so the engine and the store can still be read afterwards.
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(easyDone(), 4);
}

}  // namespace
}  // namespace game::test
