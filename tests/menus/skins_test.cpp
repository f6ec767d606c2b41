// skins_test.cpp -- the ball skins screen: skins offered by progress, free once
// unlocked, unlocked by a rewarded video.
#include <string>

#include "menu_fixture.h"
#include "menus/ball_skin_controller.h"
#include "platform/ads/ads_listener.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

// Opens the skins screen over the main menu and checks what it offers, what it shows as locked and
// what a tap on a skin does. The stored level counts decide how many buttons can be used, and the
// stored unlock keys decide whether a tap chooses at once or first asks for a rewarded video.
// Preferences therefore have to be written before the screen opens. A choice shows up in three
// places: the stored skin number, the skin on the menu ball and the closed screen.
class SkinsTest : public MenuTest {
 protected:
  void openSkins() {
    openMainMenu();
    openOverlay(GlobalConstants::BALL_SKINS);
  }
  BallSkinController& skins() { return single<BallSkinController>(); }
  gr::Button& button(int skin) { return *skins().SkinButtons.at(skin); }
  bool lockShown(int skin) { return button(skin).transform().find("Background/Locked")->gameObject().activeSelf(); }
  // The true argument includes inactive children, so a hidden label is still found and can be
  // asked whether it is enabled.
  bool labelShown(int skin) { return button(skin).gameObject().getComponentInChildren<gr::Text>(true)->enabled(); }
  // Returns the skin's name only when there is exactly one; otherwise the text gives the count, so
  // a leftover or missing skin shows up in the failure message.
  std::string menuBallSkin() {
    const auto found = engine().findGameObjectsWithTag("Skin");
    return found.size() == 1 ? found[0]->name() : std::to_string(found.size()) + " skins";
  }
};

// The two results differ: available is a skin number and can go past the last skin, while offered
// counts usable buttons, skin 0 included.
struct OfferCase {
  int easy, hard, available, offered;  // available: the highest skin number on offer
  friend void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << "easy=" << c.easy << " hard=" << c.hard << " -> available=" << c.available << " offered=" << c.offered;
  }
};

class OfferTest : public SkinsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, OneMoreSkinForEveryThreeCompletedLevels) {
  const OfferCase c = GetParam();
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, c.easy);
  prefs().setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, c.hard);
  openSkins();
  EXPECT_EQ(skins().amountOfSkinsAvailable, c.available);
  for (int k = 0; k < kSkins; ++k) {
    EXPECT_EQ(button(k).interactable, k < c.offered) << "skin " << k;
    EXPECT_EQ(labelShown(k), k < c.offered) << "skin " << k;
  }
}

// The counts are added before dividing: 5 easy and 1 hard make 6 / 3 = 2, so skins 0 to 2 are
// offered, three in all. Dividing each count alone would give 1. With 35 and 27 the result is 62 /
// 3 = 20, but no more than 18 buttons can be offered.
INSTANTIATE_TEST_SUITE_P(Progress, OfferTest,
                         ::testing::Values(OfferCase{0, 0, 0, 1}, OfferCase{7, 0, 2, 3}, OfferCase{5, 1, 2, 3},
                                           OfferCase{35, 16, 17, 18}, OfferCase{35, 27, 20, 18}));

TEST_F(SkinsTest, SkinZeroIsUnlockedByTheHomeSceneAndChosenAtOnce) {
  prefs().setInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0);
  openSkins();
  EXPECT_TRUE(prefs().hasKey(game::PrefKeys::skinUnlockKey(0)));
  EXPECT_FALSE(lockShown(0));
  tap("Ball Skins/Panel/Grid/Matrix Button");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::BALL_SKINS));
  EXPECT_EQ(adsSdk().count("rewardedVideo"), 0);
  EXPECT_EQ(menuBallSkin(), "Skin 0");
}

TEST_F(SkinsTest, AfterAResetSkinZeroIsStillFreeWithoutAVideo) {
  prefs().setInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0);
  openMainMenu();
  // The home scene has already stored the key of skin 0, and the reset deletes it again. The
  // screen must treat skin 0 as free without relying on that key.
  settings().ResetPrefs();
  openOverlay(GlobalConstants::BALL_SKINS);
  EXPECT_FALSE(lockShown(0));
  tap("Ball Skins/Panel/Grid/Matrix Button");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::BALL_SKINS));
  EXPECT_EQ(adsSdk().count("rewardedVideo"), 0);
  EXPECT_EQ(menuBallSkin(), "Skin 0");
}

TEST_F(SkinsTest, AnOfferedSkinWithoutItsKeyShowsItsLockMark) {
  // Nine levels give 9 / 3 = 3, so skins 1 to 3 are all on offer and differ only in whether their
  // key is stored.
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 9);
  prefs().setInt(game::PrefKeys::skinUnlockKey(2), 2);
  openSkins();
  EXPECT_FALSE(lockShown(2));
  EXPECT_TRUE(lockShown(1));
  EXPECT_TRUE(lockShown(3));
}

struct VideoCase {
  gr::ShowResult result;
  bool unlocked;
  friend void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << gr::showResultName(c.result) << " -> " << (c.unlocked ? "unlocked" : "locked");
  }
};

class VideoTest : public SkinsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTest, ALockedSkinIsUnlockedByAWatchedOrFailedVideo) {
  const VideoCase c = GetParam();
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 9);
  openSkins();
  tap("Ball Skins/Panel/Grid/Billiard Button");  // skin 3
  step();
  // Nothing may be unlocked before the video was asked for, so the test stops here if no request
  // went out.
  ASSERT_EQ(adsSdk().count("rewardedVideo"), 1);
  // The test reports the outcome itself, which lets one test body cover all the results.
  ads().onAdsDidFinish("rewardedVideo", c.result);
  step();
  EXPECT_EQ(prefs().hasKey(game::PrefKeys::skinUnlockKey(3)), c.unlocked);
  // The key holds the skin's own number, so a plain 1 as a flag would fail here.
  EXPECT_EQ(prefs().getInt(game::PrefKeys::skinUnlockKey(3), -1), c.unlocked ? 3 : -1);
  EXPECT_EQ(prefs().getInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0), c.unlocked ? 3 : 0);
  EXPECT_EQ(sceneOpen(GlobalConstants::BALL_SKINS), !c.unlocked);
  EXPECT_EQ(menuBallSkin(), c.unlocked ? "Skin 3" : "Skin 0");
}

// A failed video unlocks the skin just as a finished one does, so a player is not locked out when
// no ad can be shown. Only skipping keeps the lock.
INSTANTIATE_TEST_SUITE_P(Results, VideoTest,
                         ::testing::Values(VideoCase{gr::ShowResult::Finished, true},
                                           VideoCase{gr::ShowResult::Failed, true},
                                           VideoCase{gr::ShowResult::Skipped, false}));

TEST_F(SkinsTest, ASkinNotOnOfferDoesNothingNotEvenAVideo) {
  openSkins();
  // Calls the handler directly because this button is not interactable. With no completed levels
  // only skin 0 is on offer, so the handler itself has to refuse skin 4.
  skins().ChangeSkinOnClick(button(4));
  step();
  EXPECT_EQ(adsSdk().count("rewardedVideo"), 0);
  EXPECT_TRUE(sceneOpen(GlobalConstants::BALL_SKINS));
  EXPECT_FALSE(prefs().hasKey(game::PrefKeys::skinUnlockKey(4)));
}

TEST_F(SkinsTest, BackClosesWithoutChoosing) {
  prefs().setInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0);
  openSkins();
  tap("Ball Skins/Panel/Back");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::BALL_SKINS));
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
  EXPECT_EQ(menuBallSkin(), "Skin 0");
}

}  // namespace
}  // namespace game::test
