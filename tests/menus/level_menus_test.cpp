// level_menus_test.cpp -- the easy and hard level menus: which buttons open, the medal
// stars at the time limits, the gold gem marks, the bonus levels notice, and starting
// a level from a button.
#include <string>

#include "menu_fixture.h"
#include "menus/easy_level_scene_controller.h"
#include "menus/hard_level_scene_controller.h"
#include "menus/level_button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

class LevelMenuTest : public MenuTest {
 protected:
  void openEasy() {
    openMainMenu();
    openOverlay(GlobalConstants::EASY_LEVEL_MENU);
  }
  void openHard() {
    openMainMenu();
    openOverlay(GlobalConstants::HARD_LEVEL_MENU);
  }
  template <class Menu>
  int openButtons() {
    int open = 0;
    for (const auto& b : single<Menu>().levelButtons) open += b->interactable ? 1 : 0;
    return open;
  }
  // Stricter than a count: with three expected, buttons 0, 1 and 3 open would satisfy openButtons
  // but fail here.
  template <class Menu>
  bool firstOpen(int count) {  // exactly buttons 0 .. count-1 are clickable
    const auto& buttons = single<Menu>().levelButtons;
    for (std::size_t k = 0; k < buttons.size(); ++k)
      if (buttons[k]->interactable != (static_cast<int>(k) < count)) return false;
    return true;
  }
  // Positions count from 1 and the list from 0. at throws on a position outside the menu, 0
  // included.
  gr::Button& easyButton(int position) { return *single<EasyLevelSceneController>().levelButtons.at(position - 1); }
  void setInt(const std::string& key, int v) { prefs().setInt(key, v); }
};

struct EasyCase {
  int completed, goldGems, open;
  // GoogleTest finds this friend through the argument type and uses it to describe a case; without
  // it the struct would be shown as raw bytes.
  friend void PrintTo(const EasyCase& c, std::ostream* os) {
    *os << "completed=" << c.completed << " goldGems=" << c.goldGems << " -> " << c.open;
  }
};

class EasyUnlockTest : public LevelMenuTest, public ::testing::WithParamInterface<EasyCase> {};

TEST_P(EasyUnlockTest, OpensOneLevelPerCompletionAndPerGoldGem) {
  const EasyCase c = GetParam();
  // A zero is not written, so the first case also covers a store without these keys.
  if (c.completed) setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, c.completed);
  if (c.goldGems) setInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, c.goldGems);
  openEasy();
  EXPECT_TRUE(firstOpen<EasyLevelSceneController>(c.open)) << openButtons<EasyLevelSceneController>() << " open";
}

// Open levels are 1 + completed + gems, at most 35: 3 and 1 give 5, 34 and 0 reach 35 exactly, and
// 35 and 3 would give 39 but stop at 35.
INSTANTIATE_TEST_SUITE_P(Progress, EasyUnlockTest,
                         ::testing::Values(EasyCase{0, 0, 1}, EasyCase{3, 1, 5}, EasyCase{0, 2, 3}, EasyCase{34, 0, 35},
                                           EasyCase{35, 3, 35}));

TEST_F(LevelMenuTest, FreshGameShowsZeroTimeOnLevelOneAndKeepsTheEmptyStars) {
  openEasy();
  // With nothing completed only level 1 is open. The menu writes a time on an open button, 00:00
  // when none is stored, and leaves the locked ones as they are.
  gr::Button& first = easyButton(1);
  EXPECT_EQ(LevelButton::timeLabel(first).text, "00:00");
  EXPECT_EQ(LevelButton::medalImage(first).sprite.name, "Empty Star");
  // A locked button keeps the text and picture the scene gives it.
  EXPECT_EQ(LevelButton::timeLabel(easyButton(2)).text, "--:--");
  EXPECT_EQ(LevelButton::medalImage(easyButton(2)).sprite.name, "Empty Star");
  // Locked and open buttons tell apart at a glance.
  EXPECT_FALSE(first.transform().find("Lock")->gameObject().activeSelf());
  // Lock and Number take turns: a locked button shows the lock and hides its number.
  EXPECT_TRUE(easyButton(2).transform().find("Lock")->gameObject().activeSelf());
  EXPECT_FALSE(easyButton(2).transform().find("Number")->gameObject().activeSelf());
}

struct StarCase {
  int time;
  const char* star;
  const char* label;
  friend void PrintTo(const StarCase& c, std::ostream* os) {
    *os << "time=" << c.time << " -> " << c.star << " " << c.label;
  }
};

class MedalStarTest : public LevelMenuTest, public ::testing::WithParamInterface<StarCase> {};

// "Donut" (position 3): gold 13 s, silver 30 s. The star is worked out from the best time
// alone: at exactly the silver time it is silver.
TEST_P(MedalStarTest, StarFollowsTheBestTimeAgainstTheLimits) {
  const StarCase c = GetParam();
  // Five completed levels open six buttons, so button 3 is open and gets its star and time filled
  // in.
  setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 5);
  // A time of 0 leaves the key absent, as for a level with no time yet.
  if (c.time) setInt(game::PrefKeys::timeKey(3), c.time);
  openEasy();
  EXPECT_EQ(LevelButton::medalImage(easyButton(3)).sprite.name, c.star);
  EXPECT_EQ(LevelButton::timeLabel(easyButton(3)).text, c.label);
}

// Both limits are inclusive: 13 is still gold and 14 silver, 30 is still silver and 31 bronze. The
// label splits at 60, so 125 becomes 02:05.
INSTANTIATE_TEST_SUITE_P(Limits, MedalStarTest,
                         ::testing::Values(StarCase{12, "Gold Star", "00:12"}, StarCase{13, "Gold Star", "00:13"},
                                           StarCase{14, "Silver Star", "00:14"}, StarCase{30, "Silver Star", "00:30"},
                                           StarCase{31, "Bronze Star", "00:31"}, StarCase{0, "Empty Star", "00:00"},
                                           StarCase{125, "Bronze Star", "02:05"}));

TEST_F(LevelMenuTest, GoldGemMarkFollowsTheKeyOnOpenAndLockedButtons) {
  setInt(game::PrefKeys::goldGemKey("Donut"), 1);     // open (position 3)
  setInt(game::PrefKeys::goldGemKey("Surfs Up"), 1);  // locked (position 35)
  // Four completed levels open buttons 1 to 5, so 3 is open and 35 is locked. The gem keys set
  // above belong to single levels and are separate from the count of collected gems that opens
  // more buttons.
  setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 4);
  openEasy();
  EXPECT_TRUE(LevelButton::goldGemMark(easyButton(3)).enabled());
  EXPECT_TRUE(LevelButton::goldGemMark(easyButton(35)).enabled());
  EXPECT_FALSE(LevelButton::goldGemMark(easyButton(1)).enabled());
  EXPECT_FALSE(LevelButton::goldGemMark(easyButton(34)).enabled());
}

TEST_F(LevelMenuTest, ButtonNamesAreTheLevelScenesInListOrder) {
  openEasy();
  openOverlay(GlobalConstants::HARD_LEVEL_MENU);
  const auto& easy = single<EasyLevelSceneController>().levelButtons;
  const auto& hard = single<HardLevelSceneController>().levelButtons;
  // The sizes are asserted first because the loops index both lists. Positions run on across the
  // menus: easy takes 1 to 35 and hard 36 to 62, so hard button 0 is level 36.
  ASSERT_EQ(easy.size(), 35u);
  ASSERT_EQ(hard.size(), 27u);
  for (int k = 0; k < 35; ++k) EXPECT_EQ(easy[k]->gameObject().name(), game::LevelCatalogue::levelName(k + 1));
  for (int k = 0; k < 27; ++k) EXPECT_EQ(hard[k]->gameObject().name(), game::LevelCatalogue::levelName(36 + k));
}

struct HardCase {
  int easy, easyGold, hard, hardGold;
  bool notice;
  int open;
  friend void PrintTo(const HardCase& c, std::ostream* os) {
    *os << "easy=" << c.easy << " easyGold=" << c.easyGold << " hard=" << c.hard << " hardGold=" << c.hardGold << " -> "
        << (c.notice ? "notice, " : "") << c.open << " open";
  }
};

class HardUnlockTest : public LevelMenuTest, public ::testing::WithParamInterface<HardCase> {};

// Easy completions and easy gems are added, and 35 together opens the menu: 33 and 2 do, 30 and 4
// do not, even with hard progress already stored.
TEST_P(HardUnlockTest, ClosedBehindTheNoticeUntilEasyProgressReaches35) {
  const HardCase c = GetParam();
  setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, c.easy);
  setInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, c.easyGold);
  setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, c.hard);
  setInt(GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS, c.hardGold);
  openHard();
  EXPECT_EQ(sceneOpen(GlobalConstants::BONUS_LEVEL_NOTICE), c.notice);
  EXPECT_EQ(single<HardLevelSceneController>().levelsAvailable, !c.notice);
  EXPECT_TRUE(firstOpen<HardLevelSceneController>(c.open)) << openButtons<HardLevelSceneController>() << " open";
}

// Once open, the hard menu counts like the easy one, 1 + completed + gems with a top of 27: 5 and
// 2 give 8, and 27 completed stays at 27 rather than 28.
INSTANTIATE_TEST_SUITE_P(Progress, HardUnlockTest,
                         ::testing::Values(HardCase{34, 0, 0, 0, true, 0}, HardCase{30, 4, 9, 2, true, 0},
                                           HardCase{35, 0, 0, 0, false, 1}, HardCase{33, 2, 0, 0, false, 1},
                                           HardCase{35, 0, 5, 2, false, 8}, HardCase{35, 0, 27, 0, false, 27}));

TEST_F(LevelMenuTest, ClosingTheNoticeLeavesTheHardButtonsLocked) {
  // The fresh store holds no easy progress, so the notice comes up. OK removes the notice alone;
  // the hard menu beneath stays loaded with its buttons locked.
  openHard();
  ASSERT_TRUE(sceneOpen(GlobalConstants::BONUS_LEVEL_NOTICE));
  tap("Open Bonus Levels/Panel/OK");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::BONUS_LEVEL_NOTICE));
  EXPECT_TRUE(sceneOpen(GlobalConstants::HARD_LEVEL_MENU));
  EXPECT_EQ(openButtons<HardLevelSceneController>(), 0);
}

TEST_F(LevelMenuTest, PressingALevelStartsItsTransitionOnceWithOneAdTurn) {
  setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 5);
  openEasy();
  // The ad turn is compared with its value before the press, so the test does not depend on where
  // the counter starts.
  const int turn = ads().lastLevelad;
  tap("Easy Level Menu/Panel/Grid/Donut");
  EXPECT_EQ(levelChanger().levelName, "Donut");
  EXPECT_TRUE(settings().fading);
  EXPECT_TRUE(goal().betweenLevel);
  EXPECT_EQ(ads().lastLevelad, turn + 1);
  // A second press while the transition runs does nothing, not even an ad turn.
  tap("Easy Level Menu/Panel/Grid/Hopper");
  EXPECT_EQ(levelChanger().levelName, "Donut");
  EXPECT_EQ(ads().lastLevelad, turn + 1);
}

TEST_F(LevelMenuTest, TheTransitionReplacesTheMenusWithTheLevel) {
  setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 5);
  openEasy();
  tap("Easy Level Menu/Panel/Grid/Donut");
  // Half a second is enough for the cover and the load. The level replaces the open scenes, so the
  // easy menu and the main menu under it are both gone.
  stepSeconds(0.5);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Donut");
  EXPECT_FALSE(sceneOpen(GlobalConstants::EASY_LEVEL_MENU));
  EXPECT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  EXPECT_FALSE(settings().fading);
}

TEST_F(LevelMenuTest, BackButtonsUnloadTheirMenus) {
  openEasy();
  tap("Easy Level Menu/Panel/Back");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::EASY_LEVEL_MENU));
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
  // With 35 completed levels the notice does not open over the hard menu, where it would be in the
  // way of Back.
  setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 35);
  openOverlay(GlobalConstants::HARD_LEVEL_MENU);
  tap("Hard Level Menu/Panel/Back");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::HARD_LEVEL_MENU));
}

// Finishing the last built level asks for a next level that is not there: its name shows
// on the cover, then the player lands in the level's menu over the home scene, free to
// play (a failure between two menus stays where it was: see the transition's own tests).
TEST_F(LevelMenuTest, ANextLevelThatIsNotThereLeadsToTheLevelsMenu) {
  openLevel();
  const int next = engine().scenes().activeSceneIndex() + 1;
  // The level after the open one must still be an easy one, because the test expects to end in the
  // easy menu.
  ASSERT_TRUE(game::LevelCatalogue::isEasyLevel(next));
  // The missing level is reported on stderr; capturing it keeps the test output quiet and lets the
  // name in the report be checked.
  testing::internal::CaptureStderr();
  levelChanger().FadeToLevel(next);
  stepSeconds(1.5);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(game::LevelCatalogue::levelName(next)), std::string::npos) << said;
  const std::string title = levelChanger().titleText->getComponentInChildren<gr::Text>(true)->text;
  EXPECT_NE(title.find(game::LevelCatalogue::levelName(next)), std::string::npos) << title;
  EXPECT_TRUE(settings().pauseLock) << "the notice stays under the cover";

  // At 1.5 s the cover still shows the name and pausing is locked. Six seconds more let the
  // transition end, and then both the pause lock and the fade must be released for the player to
  // go on.
  stepSeconds(6.0);
  EXPECT_EQ(engine().scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
  EXPECT_TRUE(sceneOpen(GlobalConstants::EASY_LEVEL_MENU));
  EXPECT_FALSE(settings().pauseLock);
  EXPECT_FALSE(settings().fading);
}

}  // namespace
}  // namespace game::test
