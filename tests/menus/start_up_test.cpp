// start_up_test.cpp -- from launch to the main menu, the home scene's start-up, and
// leaving the credits.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "level/camera_controller.h"
#include "menu_fixture.h"
#include "menus/credits_controller.h"
#include "menus/splash_scene_controller.h"
#include "platform/ads/ads_subsystem.h"
#include "platform/gameservices/game_services_subsystem.h"
#include "platform/ui/ui_components.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

using gr::GlobalConstants;

class StartUpTest : public MenuTest {};

TEST_F(StartUpTest, TheLogoCardHandsOverToTheHomeSceneAfterItsDuration) {
  ASSERT_TRUE(engine().scenes().loadScene("0"));
  step();
  ASSERT_EQ(engine().scenes().activeSceneName(), GlobalConstants::PRE_SPLASH);
  stepSeconds(1.4);
  EXPECT_EQ(engine().scenes().activeSceneName(), GlobalConstants::PRE_SPLASH);
  stepSeconds(0.2);
  EXPECT_EQ(engine().scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
}

TEST_F(StartUpTest, TheHomeSceneAppliesTheSettingsAndShowsTheMainMenuAfterItsDelay) {
  prefs().setInt(GlobalConstants::CHOSEN_PLAYER_KEY, 7);
  engine().time().targetFrameRate = 30;
  openHome();
  EXPECT_EQ(engine().time().targetFrameRate, 60);
  EXPECT_EQ(prefs().getInt(gr::PrefKeys::skinUnlockKey(0), -1), 0);
  const auto skins = engine().findGameObjectsWithTag("Skin");
  ASSERT_EQ(skins.size(), 1u);
  EXPECT_EQ(skins[0]->name(), "Skin 7");
  EXPECT_EQ(skins[0]->transform().parent(), &object("Menu Ball").transform());
  stepSeconds(1.9);
  EXPECT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  stepSeconds(0.2);
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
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
  engine().time().timeScale = 0.0f;
  single<CreditsController>().BeginStartOver();
  single<CreditsController>().BeginStartOver();  // the skip button and the roll's end both ask
  stepSeconds(0.4);
  EXPECT_FALSE(settings().fading);
  stepSeconds(0.2);
  EXPECT_TRUE(settings().fading);
  EXPECT_EQ(levelChanger().levelName, GlobalConstants::SPLASH_SCREEN);
}

// The game's own start-up scene, home scene, kept-alive manager, ball skins and main
// menu, as `gemroll` opens them from a fresh data folder.
TEST(GameStartUpTest, FromLaunchToTheMainMenuWithTheGamesOwnScenes) {
  registerEverything();
  gr::test::TestEngine t;
  auto prefs = gr::PrefsStore::openInMemory();
  t->setService<gr::PrefsStore>(prefs.get());
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gemroll-start-up-" + std::to_string(::getpid()));
  ASSERT_TRUE(gr::installAds(t.engine(), "off"));
  ASSERT_TRUE(gr::installGameServices(t.engine(), data.string()));
  t->addSubsystem(gr::makeUiSubsystem({1280.0f, 720.0f}));
  ASSERT_TRUE(t->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));
  ASSERT_TRUE(t->scenes().loadScene("0"));
  t.step(600);
  EXPECT_EQ(t->scenes().activeSceneName(), GlobalConstants::SPLASH_SCREEN);
  EXPECT_NE(t->scenes().sceneByName(GlobalConstants::MAIN_MENU), nullptr);
  EXPECT_EQ(t->findObjectsOfType<SettingsController>().size(), 1u);
  EXPECT_EQ(t->findGameObjectsWithTag("Skin").size(), 1u);
  EXPECT_TRUE(prefs->hasKey(gr::PrefKeys::skinUnlockKey(0)));
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace game::test
