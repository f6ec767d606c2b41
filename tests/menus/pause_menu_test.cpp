// pause_menu_test.cpp -- the pause menu over a running level, the options and skins
// screens opened from it, and the pause on a focus loss.
#include <string>

#include "level/ball.h"
#include "menu_fixture.h"
#include "menus/pause_scene_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/platform_event.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/timer.h"

namespace game::test {
namespace {

// Opens a level, brings the pause menu up over it, and checks the shared state a pause touches:
// the engine's time scale, isPaused and pauseLock in the settings, and the animator bool that
// fades the HUD controls. The menu is reached by opening its scene directly, by the HUD button, by
// Escape or by a focus loss, and left by its own buttons. The options and skins tests open a
// further scene on top and expect the pause to still be there when it closes. Leaving for another
// scene goes through the level changer, so those tests let time run before they look at the
// result.
class PauseMenuTest : public MenuTest {
 protected:
  // The level comes first because the timer is looked up in it, and the timer is set before the
  // overlay opens so that the panel shows this value.
  void pauseAt(float levelSeconds) {
    openLevel();
    single<game::Timer>().timeStart = levelSeconds;
    openOverlay(GlobalConstants::PAUSE_MENU);
  }
  std::string shownTime() { return component<gr::Text>("Pause Menu/Panel/Time").text; }
  float timeScale() { return engine().time().timeScale; }
  bool controlsFaded() { return component<gr::Animator>("HUD/Controls").getBool("FadeController"); }
  void loseFocus() {
    // The event is only queued here; the step that follows lets the engine handle it before the
    // caller checks anything.
    engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::FocusLost});
    step();
  }
};

TEST_F(PauseMenuTest, OpeningPausesAndShowsTheWholeSecondsSoFar) {
  // 65.9 seconds is one minute and 5.9 seconds. The fraction is dropped, so the panel reads 01:05;
  // rounding would give 01:06.
  pauseAt(65.9f);
  EXPECT_EQ(shownTime(), "Paused / Time: 01:05");
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(settings().isPaused);
  EXPECT_TRUE(settings().pauseLock);
  EXPECT_TRUE(controlsFaded());
}

TEST_F(PauseMenuTest, ThePauseButtonOpensIt) {
  openLevel();
  tap("HUD/Controls/Pause");
  step(2);
  EXPECT_TRUE(sceneOpen(GlobalConstants::PAUSE_MENU));
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(PauseMenuTest, EscapeOpensItAndEscapeAgainResumes) {
  openLevel();
  // The release is queued together with the press, so the key is not still held when the second
  // call presses it again.
  auto escape = [&] {
    engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::KeyDown, .key = "Escape"});
    engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::KeyUp, .key = "Escape"});
    step(2);
  };
  escape();
  // This has to stop the test on failure: if the first press opened nothing, the second would be
  // the opening press and the checks below would tell nothing about resuming.
  ASSERT_TRUE(sceneOpen(GlobalConstants::PAUSE_MENU));
  escape();
  EXPECT_FALSE(sceneOpen(GlobalConstants::PAUSE_MENU));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(settings().isPaused);
}

TEST_F(PauseMenuTest, ResumeUndoesThePauseAndCloses) {
  pauseAt(3.0f);
  tap("Pause Menu/Panel/Resume");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::PAUSE_MENU));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(settings().isPaused);
  EXPECT_FALSE(settings().pauseLock);
  EXPECT_FALSE(controlsFaded());
}

TEST_F(PauseMenuTest, ResumeAfterAPauseThatDidNotTakeLeavesTheLockAlone) {
  // With the lock already set, the menu still opens but its pause does not take: time keeps
  // running at 1 and isPaused stays false. Resume then closes the menu and must not lift a lock
  // that the pause did not set.
  openLevel();
  settings().pauseLock = true;  // locked for another reason (a fall, a won level)
  openOverlay(GlobalConstants::PAUSE_MENU);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(settings().isPaused);
  tap("Pause Menu/Panel/Resume");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::PAUSE_MENU));
  EXPECT_TRUE(settings().pauseLock);
  EXPECT_FALSE(controlsFaded());
}

// One pair of presses in quick succession. The first button decides the scene and the ad turns;
// the second must change nothing.
struct LeaveCase {
  const char* first;
  const char* second;
  const char* scene;  // the scene the transition heads for
  int adTurns;        // steps of the level-start ad rotation
  // GoogleTest finds this friend by argument-dependent lookup and prints a failing case as text
  // instead of raw bytes.
  friend void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.first << " then " << c.second << " -> " << c.scene;
  }
};

class LeaveTest : public PauseMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, TwoQuickPressesStartOneTransition) {
  const LeaveCase c = GetParam();
  pauseAt(10.0f);
  // Read after pauseAt, so a turn of the rotation made while the level opened is not counted
  // against the buttons.
  const int turn = ads().lastLevelad;
  tap(std::string("Pause Menu/Panel/") + c.first);
  tap(std::string("Pause Menu/Panel/") + c.second);
  EXPECT_EQ(levelChanger().levelName, c.scene);
  // Two taps on Restart move the rotation by one, not two, and a Main Menu press that comes first
  // keeps it unmoved even when Restart follows.
  EXPECT_EQ(ads().lastLevelad, turn + c.adTurns);
  EXPECT_TRUE(settings().fading);
  // The transition undoes the pause before the new scene comes in.
  stepSeconds(0.5);
  EXPECT_EQ(engine().scenes().activeSceneName(), c.scene);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(settings().isPaused);
  EXPECT_FALSE(sceneOpen(GlobalConstants::PAUSE_MENU));
}

// Both repeats and both orders are covered. Restart then Main Menu must still head for Donut, and
// Main Menu then Restart must still head for the home scene.
INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest,
                         ::testing::Values(LeaveCase{"Restart", "Restart", "Donut", 1},
                                           LeaveCase{"Restart", "Main Menu", "Donut", 1},
                                           LeaveCase{"Main Menu", "Main Menu", "Splash Screen", 0},
                                           LeaveCase{"Main Menu", "Restart", "Splash Screen", 0}));

TEST_F(PauseMenuTest, HomeShowsTheHomeSceneAloneBeforeTheMainMenu) {
  pauseAt(10.0f);
  tap("Pause Menu/Panel/Main Menu");
  stepSeconds(0.5);
  ASSERT_EQ(engine().scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
  // This makes 1.7 seconds since the tap, and the next wait makes 2.7. The main menu must appear
  // between the two, so a menu opened together with the home scene fails here.
  stepSeconds(1.2);
  EXPECT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  stepSeconds(1.0);
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
}

TEST_F(PauseMenuTest, OptionsOverThePauseMoveTheControlsAtOnceAndCloseBackToThePause) {
  pauseAt(10.0f);
  tap("Pause Menu/Panel/Options");
  ASSERT_TRUE(sceneOpen(GlobalConstants::OPTIONS_MENU));
  tap("Options Menu/Panel/Right");
  EXPECT_EQ(prefs().getInt(GlobalConstants::CONTROL_DIRECTION, 0), 1);
  // The joystick and the jump button swap sides together, while the level is still paused and the
  // options are still open. No restart of the level is needed.
  EXPECT_EQ(component<gr::TouchJoystick>("HUD/Controls/Joystick").corner(), gr::ScreenCorner::RightBottom);
  EXPECT_EQ(component<gr::TouchButton>("HUD/Controls/Jump").corner(), gr::ScreenCorner::LeftBottom);
  tap("Options Menu/Panel/Left");
  EXPECT_EQ(component<gr::TouchJoystick>("HUD/Controls/Joystick").corner(), gr::ScreenCorner::LeftBottom);
  tap("Options Menu/Panel/Back");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::OPTIONS_MENU));
  // The options can also be opened from the main menu, so closing them here must lead back to the
  // pause and not bring up the main menu.
  EXPECT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  EXPECT_TRUE(sceneOpen(GlobalConstants::PAUSE_MENU));
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(PauseMenuTest, ChoosingASkinFromThePauseSwapsTheLevelBallsSkinAtOnce) {
  // One more skin is offered for every three completed levels, so 15 levels give 15 / 3 = 5 and
  // skin 5 is just within reach.
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 15);
  // With its unlock key stored the skin is free, so the tap chooses it directly instead of asking
  // for a video.
  prefs().setInt(game::PrefKeys::skinUnlockKey(5), 5);
  pauseAt(10.0f);
  tap("Pause Menu/Panel/Ball Skins");
  ASSERT_TRUE(sceneOpen(GlobalConstants::BALL_SKINS));
  tap("Ball Skins/Panel/Grid/Beach Button");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::BALL_SKINS));
  EXPECT_EQ(prefs().getInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0), 5);
  const std::vector<gr::GameObject*> skins = engine().findGameObjectsWithTag("Skin");
  // Exactly one skin may be left: the old one has to be gone although the pause holds the time
  // scale at zero.
  ASSERT_EQ(skins.size(), 1u);
  EXPECT_EQ(skins[0]->name(), "Skin 5");
  EXPECT_EQ(skins[0]->transform().parent(), &single<Ball>().transform());
  EXPECT_TRUE(sceneOpen(GlobalConstants::PAUSE_MENU));
}

TEST_F(PauseMenuTest, LosingFocusInALevelPausesItThroughThePauseMenu) {
  openLevel();
  loseFocus();
  EXPECT_TRUE(sceneOpen(GlobalConstants::PAUSE_MENU));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(settings().isPaused);
  loseFocus();  // already paused: no second menu
  // Counting the managers catches a second copy of the menu, which sceneOpen alone would not show.
  EXPECT_EQ(engine().findObjectsOfType<PauseSceneManager>().size(), 1u);
}

TEST_F(PauseMenuTest, LosingFocusDuringATransitionOrInTheMenusOpensNothing) {
  openLevel();
  // A transition is under way when the focus goes, and it must not be interrupted by a pause.
  levelChanger().FadeToLevel("Donut");
  loseFocus();
  EXPECT_FALSE(sceneOpen(GlobalConstants::PAUSE_MENU));
  stepSeconds(0.5);  // the restart runs its course
  openMainMenu();
  loseFocus();
  EXPECT_FALSE(sceneOpen(GlobalConstants::PAUSE_MENU));
}

}  // namespace
}  // namespace game::test
