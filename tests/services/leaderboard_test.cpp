// leaderboard_test.cpp -- sign-in and the leaderboard from the game's side: the main
// menu's high score button posts the stored total and opens the screen every time, and
// "Yes" in "Confirm Login" sets the SDK up from scratch before showing the board.
#include <gtest/gtest.h>

#include "platform/gameservices/leaderboard_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/game_services_controller.h"
#include "services/login_notice.h"
#include "services_level.h"
#include "vocabulary/global_constants.h"

namespace game::test {
namespace {

// A main menu backdrop with just what the high score button needs, and the
// controller that signs the player in when it first runs.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Services", "components": [{"type": "GameServicesController"}, {"type": "Scoring"}, {"type": "SettingsController"}]},
  {"name": "Menu", "components": [{"type": "Canvas"},
     {"type": "MainMenuSceneController", "leftInvisButton": "Menu/Left", "rightInvisButton": "Menu/Right",
      "bonusLevelStar": "Menu/Bonus Star", "skinsStar": "Menu/Skins Star", "leaderboardStar": "Menu/High Score/Star"}],
   "children": [
     {"name": "Left", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0]}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0]}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Bonus Star", "components": [{"type": "Image"}]},
     {"name": "Skins Star", "components": [{"type": "Image"}]},
     {"name": "High Score", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 120]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Menu", "component": "MainMenuSceneController", "method": "OnHighScoreClick"}]}],
      "children": [{"name": "Star", "components": [{"type": "Image", "raycastTarget": false}]}]}]}]})";

class LeaderboardTest : public ServicesLevelTest {
 protected:
  // loggedIn is static and would carry over from an earlier test in the same process, so it is
  // cleared first. The fixed clock lets a test compare an entry's date exactly.
  void SetUp() override {
    GameServicesController::loggedIn = false;
    gameServices().sdk().setClock([] { return std::string("2024-06-01 12:00"); });
  }
  gr::LocalGameServices& local() { return gameServices().sdk(); }
  // The cast is unchecked: it relies on the local SDK's view being a LeaderboardScreen.
  gr::LeaderboardScreen& screen() { return *static_cast<gr::LeaderboardScreen*>(local().view()); }
  // Reads the database directly, using the same application and leaderboard ids as the settings,
  // so the tests see what was stored and not what the screen shows.
  std::vector<gr::LeaderboardEntry> board() {
    return local().database()->top(local().settings().applicationId, local().settings().leaderboardHighScoreId, 10);
  }
};

// Loading the menu is enough to run the whole sign-in once. Being authenticated and loggedIn are
// separate facts: the first is already true here while the second stays false.
TEST_F(LeaderboardTest, TheControllerSignsInWhenItFirstRuns) {
  loadAlone("Main Menu", kMenu);
  EXPECT_EQ(local().counts().initializations, 1);
  EXPECT_EQ(local().counts().activations, 1);
  EXPECT_EQ(local().counts().signIns, 1);
  EXPECT_TRUE(local().authenticated());
  EXPECT_FALSE(GameServicesController::loggedIn) << "only a score report's answer sets it";
}

// No HIGH_SCORE is stored, and the missing value is posted as 0 instead of the report being
// skipped. The entry is in the database before the extra step; only loggedIn has to wait for it.
TEST_F(LeaderboardTest, WithNoStoredHighScoreTheButtonPostsZero) {
  loadAlone("Main Menu", kMenu);
  click("Menu/High Score");
  ASSERT_EQ(local().counts().reports, 1);
  ASSERT_EQ(board().size(), 1u);
  EXPECT_EQ(board()[0].score, 0);
  EXPECT_EQ(board()[0].date, "2024-06-01 12:00");
  EXPECT_TRUE(screen().isOpen());
  step();
  EXPECT_TRUE(GameServicesController::loggedIn) << "the SDK's answer arrives in a later frame";
}

// Three presses but two reports: the second press lands on the open screen and never reaches the
// button below. The screen has to be closed, and a frame run, before the menu can be pressed
// again.
TEST_F(LeaderboardTest, PressingTwiceReportsTwiceAndOpensTheScreenTwice) {
  prefs().setInt(GlobalConstants::HIGH_SCORE, 12345);
  loadAlone("Main Menu", kMenu);
  click("Menu/High Score");
  ASSERT_TRUE(screen().isOpen());
  EXPECT_NE(engine().find("Leaderboard Screen/Panel/Best"), nullptr);
  click("Menu/High Score");
  EXPECT_EQ(local().counts().reports, 1) << "the screen over the menu takes the press";
  screen().closeButton()->click();
  step();
  EXPECT_FALSE(screen().isOpen());
  click("Menu/High Score");
  EXPECT_EQ(local().counts().reports, 2);
  EXPECT_EQ(local().counts().screensShown, 2);
  EXPECT_TRUE(screen().isOpen());
  // Two reports of 12345 leave a single entry, so repeated presses do not fill the board with
  // copies.
  ASSERT_EQ(board().size(), 1u) << "the same total is one entry, dated when first reached";
  EXPECT_EQ(board()[0].score, 12345);
  // The default of -1 tells a stored 0 from a key that was never written, so this proves that the
  // star was really cleared.
  EXPECT_EQ(prefs().getInt(GlobalConstants::LEADERBOARD_STAR, -1), 0);
}

// The SDK's steps in the order they are asked for.
struct RecordingSdk : gr::GameServicesSdk, gr::PlayerServicesProvider {
  explicit RecordingSdk(gr::PlayerServices& s) : services(s) {}
  void initializeInstance(const gr::ClientConfiguration&) override { calls.push_back("initialise"); }
  // Registers itself as the provider, so calls made through PlayerServices land in the same list
  // as the SDK's own. That one list is what lets a test compare the order across both interfaces.
  void activate() override {
    calls.push_back("activate");
    services.setProvider(this);
  }
  // The callback is dropped, so no answer to a sign-in ever arrives from this SDK. What follows in
  // the recorded steps cannot have waited for one.
  void authenticate(gr::SuccessCallback) override { calls.push_back("sign in"); }
  // Claims a signed-in player from the start, whatever has been called before.
  bool authenticated() const override { return true; }
  void reportScore(std::int64_t score, const std::string& board, gr::SuccessCallback) override {
    calls.push_back("report " + std::to_string(score) + " " + board);
  }
  void showLeaderboardUI(const std::string& board) override { calls.push_back("show " + board); }
  gr::PlayerServices& services;
  std::vector<std::string> calls;
};

TEST_F(LeaderboardTest, YesInConfirmLoginSignsInAgainFromScratchThenShowsTheBoard) {
  RecordingSdk sdk(gameServices().playerServices());
  // Must come before the menu is loaded, since the controller signs in during the load and would
  // otherwise use the local SDK.
  engine().setService<gr::GameServicesSdk>(&sdk);
  loadAlone("Main Menu", kMenu);
  ASSERT_EQ(sdk.calls, (std::vector<std::string>{"initialise", "activate", "sign in"}));
  // Forgets the menu's own sign-in, so the list below holds only what "Yes" caused.
  sdk.calls.clear();
  loadGameMenu("Confirm Login");
  step();
  click("Confirm Login/Panel/Yes");
  const std::string board = gameServices().settings().leaderboardHighScoreId;
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"initialise", "activate", "sign in", "show " + board}));
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::CONFIRM_LOGIN_NOTICE));
  // The recorder is a local variable, while the engine and the player services keep pointers to
  // it. Both are pointed elsewhere before it goes out of scope.
  gameServices().playerServices().setProvider(nullptr);
  engine().setService<gr::GameServicesSdk>(&local());
}

// The same path with the local SDK in place of the recorder. The counts are 2 because loading the
// menu signed in once and "Yes" did it again; the screen is open without another step.
TEST_F(LeaderboardTest, YesInConfirmLoginOpensTheLocalBoard) {
  loadAlone("Main Menu", kMenu);
  loadGameMenu("Confirm Login");
  step();
  click("Confirm Login/Panel/Yes");
  EXPECT_EQ(local().counts().initializations, 2);
  EXPECT_EQ(local().counts().signIns, 2);
  EXPECT_TRUE(local().authenticated());
  EXPECT_TRUE(screen().isOpen());
}

TEST_F(LeaderboardTest, NoInConfirmLoginOnlyClosesIt) {
  loadAlone("Main Menu", kMenu);
  loadGameMenu("Confirm Login");
  step();
  click("Confirm Login/Panel/No");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::CONFIRM_LOGIN_NOTICE));
  // This one sign-in is the menu's own from the load; "No" adds none and opens no board.
  EXPECT_EQ(local().counts().signIns, 1);
  EXPECT_FALSE(screen().isOpen());
}

TEST_F(LeaderboardTest, TheLoginNoticeSaysLoggingInAndCloses) {
  loadAlone("Main Menu", kMenu);
  loadGameMenu(GlobalConstants::LOGIN_NOTICE);
  step();
  // SetText is called directly, without a login going on, so only the notice's own text is tested.
  // The comparison is letter for letter.
  engine().findObjectOfType<LoginNotice>()->SetText();
  EXPECT_EQ(object("Login Failed Notice/Panel/Notice Text").getComponent<gr::Text>()->text, "Loging In...");
  click("Login Failed Notice/Panel/Close");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::LOGIN_NOTICE));
}

// A game set up without the SDK is malformed: the one stop (message, exit 2), nothing
// thrown through the frame loop.
TEST_F(LeaderboardTest, WithoutTheSdkTheOperationsStopTheGameNamingWhatIsMissing) {
  loadAlone("Main Menu", kMenu);
  // The services are removed after the menu has loaded, because the controller already needs the
  // SDK during the load.
  engine().setService<gr::GameServicesSdk>(nullptr);
  // EXPECT_EXIT runs the call in a child process, so the exit ends only the child and the test
  // goes on to the next case. The pattern is matched against the child's stderr and includes the
  // name of the loaded scene.
  EXPECT_EXIT(GameServicesController::AuthenticateUser(), testing::ExitedWithCode(2),
              "malformed scene \"Main Menu\": GameServicesController: no game-services SDK is registered");
  engine().setService<gr::PlayerServices>(nullptr);
  EXPECT_EXIT(GameServicesController::ShowLeaderboardUI(), testing::ExitedWithCode(2), "no player services");
  // The services were set to null in this process, not in the children, so both are put back here
  // for whatever still uses the engine.
  engine().setService<gr::GameServicesSdk>(&local());
  engine().setService<gr::PlayerServices>(&gameServices().playerServices());
}

}  // namespace
}  // namespace game::test
