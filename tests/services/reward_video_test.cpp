// reward_video_test.cpp -- Ads in a running level with the house ads: the level-start
// rotation, what each finish does (only a rewarded video's counts), the gold gem's
// booking, the ball skin video, late readiness, the give-up, and the counters living
// on across level loads.
#include <gtest/gtest.h>

#include "menus/ball_skin_controller.h"
#include "platform/ads/ads_listener.h"
#include "platform/ui/button.h"
#include "services/ads.h"
#include "services/confirm_reward_video_menu.h"
#include "services_level.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

using gr::ShowResult;

// Each test installs the house ads in a mode, loads or wins a level, then starts an ad through the
// goal, the confirmation menu or a skin button, or hands Ads a finish directly, and steps frames
// until the game has reacted. The outcome is read from the ads log, the stored preferences, the
// ball and goal state and the open scenes. The order matters: useAds comes before the level loads.
// In "instant" mode an ad is over within a frame or two, "normal" leaves it on screen long enough
// to be closed early, and "off" never has one ready.
class RewardVideoTest : public ServicesLevelTest {};

TEST_F(RewardVideoTest, LevelStartRotationFromZeroIsNothingDisplayNothingVideo) {
  useAds("instant");
  loadLevel();
  std::vector<std::string> perCall;
  for (int call = 0; call < 8; ++call) {
    // The log grows over the whole test, so its length before the call tells whether this call
    // started an ad; without a new start the call is recorded as "-".
    const std::size_t before = adsLog().starts().size();
    goal().ShowVideoOrDisplayAd();
    step(2);  // shown, and over after one frame
    const auto starts = adsLog().starts();
    perCall.push_back(starts.size() > before ? starts.back() : "-");
  }
  EXPECT_EQ(perCall, (std::vector<std::string>{"-", "display", "-", "video", "-", "display", "-", "video"}));
  EXPECT_EQ(adsLog().count("finish display finished"), 2);
  // The pattern repeats every four calls, so eight calls make two full rounds: two displays, two
  // videos, and the counter back at 0.
  EXPECT_EQ(ads().lastLevelad, 0);
}

TEST_F(RewardVideoTest, CountersLiveOnAcrossLevelLoads) {
  useAds("instant");
  loadLevel();
  // The address is kept so that the check after the load can tell the same object from a new one
  // that merely has equal counters.
  Ads* first = &ads();
  // Counted from 0, the fourth call is the one that gives a video, so a counter of 3 must give it
  // at once. A counter reset by the load would give nothing on the next call.
  ads().lastLevelad = 3;
  ads().lastDeathad = 2;
  LevelOptions next;
  next.scene = "Hopper";
  loadLevel(next);
  EXPECT_EQ(&ads(), first) << "the kept-alive object's Ads, not the new scene's copy";
  EXPECT_EQ(ads().lastLevelad, 3);
  EXPECT_EQ(ads().lastDeathad, 2);
  goal().ShowVideoOrDisplayAd();
  step(2);
  EXPECT_EQ(adsLog().starts(), std::vector<std::string>{"video"}) << "the rotation goes on where it was";
}

// A finish of anything but the rewarded video, at the moment a rewarded one would
// settle the gold gem.
struct OtherFinish {
  const char* placement;
  ShowResult result;
  friend void PrintTo(const OtherFinish& c, std::ostream* os) {
    *os << c.placement << " " << gr::showResultName(c.result);
  }
};

class OtherFinishTest : public ServicesLevelTest, public ::testing::WithParamInterface<OtherFinish> {};

TEST_P(OtherFinishTest, ChangesNothing) {
  useAds("instant");
  winHoldingTheGoldGem();
  // Taken after the win, so whatever winning itself stored is not mistaken for an effect of the
  // finish.
  const auto prefsBefore = storedPrefs();
  ads().onAdsDidFinish(GetParam().placement, GetParam().result);
  // A few frames pass so that work put off to a later frame would also show up in the checks.
  step(3);
  EXPECT_EQ(storedPrefs(), prefsBefore);
  EXPECT_TRUE(ball().goldGemCollected);
  EXPECT_FALSE(sceneOpen("Awards"));
  // This flag is true once the level has been completed, as the rewarded results below show, so
  // false means the level still waits for the player's answer.
  EXPECT_FALSE(goal().betweenLevel);
  EXPECT_TRUE(sceneOpen("Confirm Reward Video"));
}

INSTANTIATE_TEST_SUITE_P(VideoAndDisplay, OtherFinishTest,
                         ::testing::Values(OtherFinish{"video", ShowResult::Finished},
                                           OtherFinish{"video", ShowResult::Failed},
                                           OtherFinish{"display", ShowResult::Finished},
                                           OtherFinish{"display", ShowResult::Skipped}));

// The rewarded video's result at a won level: a failed video counts as watched.
struct RewardCase {
  ShowResult result;
  // Whether the gold gem's key and count are expected in the preferences. The level completes in
  // both cases.
  bool booked;
  friend void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << gr::showResultName(c.result) << " -> " << (c.booked ? "booked" : "not booked");
  }
};

class RewardResultTest : public ServicesLevelTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardResultTest, BooksTheGoldGemUnlessSkippedAndCompletesTheLevel) {
  useAds("instant");
  winHoldingTheGoldGem();
  ads().onAdsDidFinish("rewardedVideo", GetParam().result);
  step();
  const bool booked = GetParam().booked;
  EXPECT_EQ(prefs().hasKey(goldKey()), booked);
  EXPECT_EQ(prefs().getInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS), booked ? 1 : 0);
  // The ball keeps its gem flag when the gem is booked and loses it on a skip.
  EXPECT_EQ(ball().goldGemCollected, booked);
  EXPECT_TRUE(sceneOpen("Awards")) << "the level completes either way";
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED), 1);
  EXPECT_TRUE(goal().betweenLevel);
  // After the awards: a display ad only when no reward video was just watched.
  stepSeconds(8.3);
  // The finish was handed straight to Ads, so the reward video left no entry of its own in the
  // log. Skipped is the one result here that expects a display ad.
  EXPECT_EQ(adsLog().count("start display"), booked ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardResultTest,
                         ::testing::Values(RewardCase{ShowResult::Finished, true}, RewardCase{ShowResult::Failed, true},
                                           RewardCase{ShowResult::Skipped, false}));

TEST_F(RewardVideoTest, YesWatchesTheVideoToTheEndAndBooksTheGem) {
  useAds("instant");
  winHoldingTheGoldGem();
  confirmMenu().YesOnClick();
  step();
  EXPECT_FALSE(sceneOpen("Confirm Reward Video"));
  // The menu is gone after the first frame; by the end of this second one the instant video's
  // finish must have been logged and acted on.
  step();
  EXPECT_EQ(adsLog().count("finish rewardedVideo finished"), 1);
  EXPECT_TRUE(prefs().hasKey(goldKey()));
  EXPECT_TRUE(sceneOpen("Awards"));
}

TEST_F(RewardVideoTest, ClosingTheVideoEarlyCompletesWithoutTheGem) {
  useAds("normal");
  winHoldingTheGoldGem();
  // Longer than the 1.5 s a placement takes to load, so the video is ready when Yes is pressed and
  // is on screen one frame later.
  stepSeconds(2.0);
  confirmMenu().YesOnClick();
  step();
  ASSERT_NE(sdk().onScreen(), nullptr);
  EXPECT_EQ(sdk().onScreen()->placementId, "rewardedVideo");
  // The video runs for about ten seconds, so closing it after three ends it early and is reported
  // as skipped.
  stepSeconds(3.0);
  sdk().pressClose();
  step();
  EXPECT_EQ(adsLog().count("finish rewardedVideo skipped"), 1);
  EXPECT_FALSE(prefs().hasKey(goldKey()));
  EXPECT_FALSE(ball().goldGemCollected);
  EXPECT_TRUE(sceneOpen("Awards"));
}

TEST_F(RewardVideoTest, NoDropsTheGemAndCompletes) {
  useAds("instant");
  winHoldingTheGoldGem();
  confirmMenu().NoOnClick();
  step();
  EXPECT_FALSE(sceneOpen("Confirm Reward Video"));
  EXPECT_FALSE(ball().goldGemCollected);
  EXPECT_TRUE(sceneOpen("Awards"));
  // No ends like a skipped video, but without any ad having been started.
  EXPECT_TRUE(adsLog().starts().empty());
  EXPECT_FALSE(prefs().hasKey(goldKey()));
}

TEST_F(RewardVideoTest, AVideoReadyOnlyAfterTheMenuClosedIsStillShownAndCompletes) {
  useAds("normal");  // placements take 1.5 s to load from the level's first frame
  winHoldingTheGoldGem();
  // Guards the premise: if the video were ready already, pressing Yes would not exercise the wait.
  ASSERT_FALSE(sdk().isReady("rewardedVideo"));
  confirmMenu().YesOnClick();
  step();
  EXPECT_FALSE(sceneOpen("Confirm Reward Video"));
  EXPECT_EQ(sdk().onScreen(), nullptr);
  // Passes the 1.5 s loading time, so the waiting routine finds the placement ready and shows it.
  stepSeconds(1.6);
  ASSERT_NE(sdk().onScreen(), nullptr) << "the routine on Ads outlived the menu and showed the video";
  EXPECT_FALSE(sceneOpen("Awards"));
  // Just over the video's ten seconds, so it plays to its end and counts as finished.
  stepSeconds(10.1);
  EXPECT_EQ(adsLog().count("finish rewardedVideo finished"), 1);
  EXPECT_TRUE(prefs().hasKey(goldKey()));
  EXPECT_TRUE(sceneOpen("Awards"));
}

TEST_F(RewardVideoTest, AVideoThatNeverComesIsGivenUpAfterFifteenSeconds) {
  useAds("off");
  winHoldingTheGoldGem();
  confirmMenu().YesOnClick();
  stepSeconds(14.8);
  EXPECT_TRUE(ball().goldGemCollected);
  EXPECT_FALSE(sceneOpen("Awards")) << "still waiting for the video";
  // Brings the wait to 15.2 s. With the checks at 14.8 s this brackets the fifteen-second limit
  // from both sides.
  stepSeconds(0.4);
  EXPECT_FALSE(ball().goldGemCollected) << "given up as on a skip";
  EXPECT_TRUE(sceneOpen("Awards"));
  EXPECT_FALSE(prefs().hasKey(goldKey()));
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED), 1);
}

TEST_F(RewardVideoTest, TheGiveUpCountsRealTimeWhileTheGameIsPaused) {
  useAds("off");
  winHoldingTheGoldGem();
  confirmMenu().YesOnClick();
  // Scaled time stands still from here on, so a wait counted in it would never end and the awards
  // would not open.
  engine().time().timeScale = 0.0f;
  stepSeconds(15.2);
  EXPECT_TRUE(sceneOpen("Awards"));
}

// The game's own "Confirm Reward Video" scene, its buttons pressed through the UI.
class ConfirmSceneTest : public ServicesLevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConfirmSceneTest, ItsButtonsSettleTheGoldGem) {
  const bool yes = GetParam();
  useAds("instant");
  winHoldingTheGoldGem();
  engine().scenes().unloadScene(GlobalConstants::CONFIRM_REWARD_VIDEO_MENU);  // the test level's stand-in
  // Lets the unloading take effect before a scene of the same name is loaded, so the click and the
  // later scene check concern the game's own menu.
  step();
  loadGameMenu(GlobalConstants::CONFIRM_REWARD_VIDEO_MENU);
  step();
  click(yes ? "Confirm Reward Video/Panel/Yes" : "Confirm Reward Video/Panel/No");
  step(2);
  EXPECT_FALSE(sceneOpen(GlobalConstants::CONFIRM_REWARD_VIDEO_MENU));
  EXPECT_EQ(adsLog().count("finish rewardedVideo finished"), yes ? 1 : 0);
  EXPECT_EQ(prefs().hasKey(goldKey()), yes);
  EXPECT_TRUE(sceneOpen("Awards"));
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ConfirmSceneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// The ball skins screen over the level, with skins 0 and 1 on offer (3 levels done).
class SkinVideoTest : public ServicesLevelTest {
 protected:
  void openSkins() {
    engine().templates().add("Test Skin", nlohmann::json::parse(R"({"name": "Test Skin", "tag": "Skin"})"));
    prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 3);
    // Skin 0 has its unlock key from the start and skin 1 has none; the tests read a missing key
    // as still locked.
    prefs().setInt(game::PrefKeys::skinUnlockKey(0), 0);
    loadLevel();
    // One entry for each of the two buttons below. Both name the same template, since the tests
    // look at unlocking and choosing, not at how a ball looks.
    settings().balls = {gr::TemplateRef{"Test Skin"}, gr::TemplateRef{"Test Skin"}};
    loadAdditive(GlobalConstants::BALL_SKINS, R"({"objects": [
      {"name": "Skins", "components": [{"type": "BallSkinController", "SkinButtons": ["Skins/Skin 0", "Skins/Skin 1"]}],
       "children": [
         {"name": "Skin 0", "components": [{"type": "Button"}],
          "children": [{"name": "Background", "children": [{"name": "Locked"}]}]},
         {"name": "Skin 1", "components": [{"type": "Button"}],
          "children": [{"name": "Background", "children": [{"name": "Locked"}]}]}]}]})");
    step();
  }
  void pressSkin1() {
    // Calls the click handler directly, with the button telling it which skin is meant, so no
    // layout or pointer event is involved.
    skins().ChangeSkinOnClick(*object("Skins/Skin 1").getComponent<gr::Button>());
    step();
  }
  // Usable only while the skins screen is open, so openSkins has to run first.
  BallSkinController& skins() { return *engine().findObjectOfType<BallSkinController>(); }
};

TEST_F(SkinVideoTest, AFinishedVideoUnlocksAndChoosesTheSkin) {
  useAds("instant");
  openSkins();
  pressSkin1();
  step();
  EXPECT_EQ(adsLog().count("finish rewardedVideo finished"), 1);
  // The default of -1 keeps a missing key apart from a stored value.
  EXPECT_EQ(prefs().getInt(game::PrefKeys::skinUnlockKey(1), -1), 1);
  EXPECT_EQ(prefs().getInt(GlobalConstants::CHOSEN_PLAYER_KEY), 1);
  EXPECT_FALSE(sceneOpen(GlobalConstants::BALL_SKINS));
}

TEST_F(SkinVideoTest, ASkippedVideoLeavesTheSkinLockedAndTheScreenOpen) {
  useAds("normal");
  openSkins();
  stepSeconds(2.0);
  pressSkin1();
  // Stops the test here if no video came up, because the close below needs an ad on screen.
  ASSERT_NE(sdk().onScreen(), nullptr);
  sdk().pressClose();
  step();
  EXPECT_EQ(adsLog().count("finish rewardedVideo skipped"), 1);
  EXPECT_FALSE(prefs().hasKey(game::PrefKeys::skinUnlockKey(1)));
  EXPECT_FALSE(prefs().hasKey(GlobalConstants::CHOSEN_PLAYER_KEY));
  EXPECT_TRUE(sceneOpen(GlobalConstants::BALL_SKINS));
  EXPECT_TRUE(object("Skins/Skin 1/Background/Locked").activeSelf());
}

}  // namespace
}  // namespace game::test
