// start_up_test.cpp -- from launch to the main menu, the home scene's start-up, and
// leaving the credits.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "level/ball.h"
#include "level/camera_controller.h"
#include "menu_fixture.h"
#include "menus/credits_controller.h"
#include "menus/focus_pause.h"
#include "menus/splash_scene_controller.h"
#include "modules.h"
#include "platform/ads/ads_subsystem.h"
#include "platform/core/platform_event.h"
#include "platform/gameservices/game_services_subsystem.h"
#include "platform/input/input_components.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

// Follows the game from launch to the main menu, first scene by scene on the shared menu fixture,
// then as a whole on an engine put together with the game's own components, subsystems and scene
// catalogue. The delays are tested from both sides: a check just before the moment something
// should happen and another just after it. The longer runs click through the menus into the first
// level and back home, and from the finale through the credits to home.
class StartUpTest : public MenuTest {};

TEST_F(StartUpTest, TheLogoCardHandsOverToTheHomeSceneAfterItsDuration) {
  ASSERT_TRUE(engine().scenes().loadScene("0"));
  step();
  ASSERT_EQ(engine().scenes().activeSceneName(), GlobalConstants::PRE_SPLASH);
  // Still on the card after 1.4 seconds and gone after 1.6, so the hand-over has to fall between
  // the two.
  stepSeconds(1.4);
  EXPECT_EQ(engine().scenes().activeSceneName(), GlobalConstants::PRE_SPLASH);
  stepSeconds(0.2);
  EXPECT_EQ(engine().scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
}

TEST_F(StartUpTest, TheHomeSceneAppliesTheSettingsAndShowsTheMainMenuAfterItsDelay) {
  prefs().setInt(GlobalConstants::CHOSEN_PLAYER_KEY, 7);
  // Starts from a different rate, so the 60 checked below can only come from the home scene.
  engine().time().targetFrameRate = 30;
  openHome();
  EXPECT_EQ(engine().time().targetFrameRate, 60);
  EXPECT_EQ(prefs().getInt(game::PrefKeys::skinUnlockKey(0), -1), 0);
  const auto skins = engine().findGameObjectsWithTag("Skin");
  ASSERT_EQ(skins.size(), 1u);
  EXPECT_EQ(skins[0]->name(), "Skin 7");
  EXPECT_EQ(skins[0]->transform().parent(), &object("Menu Ball").transform());
  // The menu must be missing at 1.9 seconds and present at 2.1.
  stepSeconds(1.9);
  EXPECT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  stepSeconds(0.2);
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
  // The menu is opened on top of the home scene, which stays the active one.
  EXPECT_EQ(engine().scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
}

TEST_F(StartUpTest, TheHomeCameraTakesItsFixedView) {
  openHome();
  step(2);
  const gr::Vec3 p = object("Main Camera").transform().position();
  EXPECT_NEAR(p.x, 12.0f, 1e-4f);
  EXPECT_NEAR(p.y, -12.0f, 1e-4f);
  EXPECT_NEAR(p.z, 6.0f, 1e-4f);
}

TEST_F(StartUpTest, TheCreditsLeaveForHomeAfterHalfASecondEvenWhilePaused) {
  openHome();
  openOverlay("Credits");
  // With game time stopped, a wait counted in scaled time would never end.
  engine().time().timeScale = 0.0f;
  single<CreditsController>().BeginStartOver();
  single<CreditsController>().BeginStartOver();  // the skip button and the roll's end both ask
  // The fade is due half a second after the first request: not yet at 0.4 seconds, under way at
  // 0.6. The second request must not disturb that.
  stepSeconds(0.4);
  EXPECT_FALSE(settings().fading);
  stepSeconds(0.2);
  EXPECT_TRUE(settings().fading);
  EXPECT_EQ(levelChanger().levelName, GlobalConstants::SPLASH_SCREEN);
}

// The game's own scenes from launch, as `gemroll` runs them: start-up card, home scene
// with the kept-alive manager and the ball skins, main menu; then the first level from
// the easy menu, and the way home from its pause menu.
class GameFlowTest : public ::testing::Test {
 protected:
  // Everything a scene may look up is in place before one is loaded. The checks are EXPECT because
  // GoogleTest's ASSERT macros return from the function, which a constructor does not allow.
  GameFlowTest() : prefs_(gr::PrefsStore::openInMemory()) {
    gr::app::registerAllComponents();
    t_->setService<gr::PrefsStore>(prefs_.get());
    EXPECT_TRUE(gr::installAds(t_.engine(), "off"));
    EXPECT_TRUE(gr::installGameServices(t_.engine(), data_.string()));
    t_->addSubsystem(gr::makeUiSubsystem({1280.0f, 720.0f}));
    t_->addSubsystem(gr::makeInputSubsystem());
    t_->addSubsystem<gr::Physics>(t_.engine());
    // Turns a focus loss into a pause; the first-level test relies on it to open the pause menu.
    t_->addSubsystem<FocusPause>();
    EXPECT_TRUE(t_->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));
  }
  ~GameFlowTest() override { std::filesystem::remove_all(data_); }

  // A scene on its way out counts as closed, although it can still be found by name.
  bool open(const std::string& scene) {
    const gr::Scene* s = t_->scenes().sceneByName(scene);
    return s && !s->unloading();
  }
  // Clicks the button component itself, so no pointer position or hit test is involved. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void click(const std::string& path) {
    gr::GameObject* o = t_->find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_NE(o->getComponent<gr::Button>(), nullptr) << path;
    o->getComponent<gr::Button>()->click();
    t_.step();
  }

  // The process id keeps test processes running at the same time from sharing, or deleting, each
  // other's directory.
  const std::filesystem::path data_ =
      std::filesystem::temp_directory_path() / ("gemroll-game-flow-" + std::to_string(::getpid()));
  // Declared before the engine so that it outlives it; the engine holds only a raw pointer.
  std::unique_ptr<gr::PrefsStore> prefs_;
  gr::test::TestEngine t_;
};

TEST_F(GameFlowTest, FromLaunchToTheMainMenu) {
  ASSERT_TRUE(t_->scenes().loadScene("0"));
  t_.step(600);
  EXPECT_EQ(t_->scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
  EXPECT_TRUE(open(GlobalConstants::MAIN_MENU));
  // One controller and one skin show that the start-up neither doubled the kept-alive manager nor
  // attached a second skin.
  EXPECT_EQ(t_->findObjectsOfType<SettingsController>().size(), 1u);
  EXPECT_EQ(t_->findGameObjectsWithTag("Skin").size(), 1u);
  EXPECT_TRUE(prefs_->hasKey(game::PrefKeys::skinUnlockKey(0)));
}

TEST_F(GameFlowTest, TheFirstLevelFromTheMenuAndHomeFromItsPause) {
  ASSERT_TRUE(t_->scenes().loadScene(GlobalConstants::SPLASH_SCREEN));
  // Long enough for the home scene's delay to pass, after which the main menu's buttons can be
  // found.
  t_.stepSeconds(2.2);
  click("Main Menu/Menu/Easy Levels");
  click("Easy Level Menu/Panel/Grid/In The Beginning");
  t_.stepSeconds(2.0);
  ASSERT_EQ(t_->scenes().activeSceneName(), GlobalConstants::LEVEL_1);
  ASSERT_NE(t_->findObjectOfType<Ball>(), nullptr);
  t_->pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::FocusLost});
  t_.step();
  ASSERT_TRUE(open(GlobalConstants::PAUSE_MENU));
  click("Pause Menu/Panel/Main Menu");
  t_.stepSeconds(2.0);
  EXPECT_EQ(t_->scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
  t_.stepSeconds(2.2);
  EXPECT_TRUE(open(GlobalConstants::MAIN_MENU));
  // The pause had stopped time, and leaving by way of the menu must set it running again.
  EXPECT_EQ(t_->time().timeScale, 1.0f);
}

TEST_F(GameFlowTest, TheFinaleShowsTheTotalsThenTheCreditsThenHome) {
  prefs_->setInt(GlobalConstants::HIGH_SCORE, 48210);
  // 35 easy and 27 hard levels add up to the 62 on the label. The gems are stored for the easy
  // levels alone, and the missing hard count has to read as zero to give 9.
  prefs_->setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 35);
  prefs_->setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, 27);
  prefs_->setInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, 9);
  prefs_->setString(game::PrefKeys::medalKey("Donut"), GlobalConstants::GOLD_MEDAL);
  prefs_->setString(game::PrefKeys::medalKey("=)"), GlobalConstants::GOLD_MEDAL);
  prefs_->setString(game::PrefKeys::medalKey("Tippy"), GlobalConstants::BRONZE_MEDAL);
  ASSERT_TRUE(t_->scenes().loadScene(std::to_string(GlobalConstants::INT_OF_FINALE)));
  t_.step();
  auto label = [&](const char* name) {
    return t_->find(std::string("Finale Screen/Panel/") + name)->getComponent<gr::Text>()->text;
  };
  EXPECT_EQ(label("Score"), "48210");
  EXPECT_EQ(label("Levels"), "62 / 62");
  EXPECT_EQ(label("Gold Gems"), "9 / 62");
  EXPECT_EQ(label("Medals"), "2 gold  0 silver  1 bronze");
  EXPECT_EQ(t_->findGameObjectsWithTag("Skin").size(), 1u);
  // No credits at 13.5 seconds, but they must be open at 14.5.
  t_.stepSeconds(13.5);
  EXPECT_FALSE(open("Credits"));
  t_.stepSeconds(1.0);
  ASSERT_TRUE(open("Credits"));
  t_.stepSeconds(23.0);  // the roll ends, half a second, then the fade home
  EXPECT_EQ(t_->scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
}

}  // namespace
}  // namespace game::test
