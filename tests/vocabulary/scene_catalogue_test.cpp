// The game's scene list: which scene sits at which position, and what loading a scene
// that is listed but not built yet reports.
#include <set>

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary_fixture.h"

namespace game {
namespace {

// Loads the real scene list into a test engine and checks it against the names the game code uses.
// Paths are taken apart into name and folder, so that the levels, the menus and the finale can
// each be checked at their positions. A separate test without this fixture works on a content
// folder that holds only the list, and checks the errors of direct and asynchronous loading.
class SceneCatalogue : public ::testing::Test {
 protected:
  // t_ is already constructed when this body runs, although it is declared further down. EXPECT is
  // used because fatal assertions cannot be used in a constructor.
  SceneCatalogue() {
    const gr::Result r = t_->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json");
    EXPECT_TRUE(r) << r.message();
  }
  gr::SceneManager& scenes() { return t_->scenes(); }
  std::string nameAt(int position) { return gr::SceneManager::nameFromPath(scenes().scenePathByIndex(position)); }
  std::string folderAt(int position) {
    const std::string path = scenes().scenePathByIndex(position);
    // Keeps the trailing slash: "scenes/levels/Donut.json" gives "scenes/levels/". Without a
    // slash, npos + 1 wraps to 0 and the folder is empty.
    return path.substr(0, path.find_last_of('/') + 1);
  }

  gr::test::TestEngine t_;
};

TEST_F(SceneCatalogue, LevelsSitAtTheirPositionsNamedByTheirLevelNames) {
  // Stops here if the list is too short, so the loop asks only for listed positions.
  ASSERT_GE(scenes().sceneCount(), GlobalConstants::INT_OF_FINALE + 1);
  for (int p = LevelCatalogue::FIRST_EASY_LEVEL; p <= LevelCatalogue::LAST_LEVEL; ++p) {
    EXPECT_EQ(nameAt(p), LevelCatalogue::levelName(p)) << "position " << p;
    EXPECT_EQ(folderAt(p), "scenes/levels/") << "position " << p;
    EXPECT_EQ(scenes().indexOfName(LevelCatalogue::levelName(p)), p);
  }
  EXPECT_EQ(scenes().scenePathByIndex(54), "scenes/levels/=).json");
  EXPECT_EQ(scenes().scenePathByIndex(36), "scenes/levels/It's Raining.json");
}

TEST_F(SceneCatalogue, StartUpSceneFirstFinaleAt76AndTheMenusBetween) {
  using G = GlobalConstants;
  // 1 start-up scene + 62 levels + 13 menu positions + the finale.
  EXPECT_EQ(scenes().sceneCount(), 77);
  EXPECT_EQ(nameAt(0), G::PRE_SPLASH);
  EXPECT_EQ(nameAt(G::INT_OF_FINALE), G::FINALE);

  // Positions 63..75 hold the menus, notices and the menu backdrop, in any order;
  // every scene that game code opens by name is among them.
  const std::set<std::string> expected = {
      G::SPLASH_SCREEN,
      G::MAIN_MENU,
      G::OPTIONS_MENU,
      G::BALL_SKINS,
      G::PAUSE_MENU,
      G::BONUS_LEVEL_NOTICE,
      G::TIPS_MENU,
      G::TUTORIAL_TIPS_MENU,
      G::CONFIRM_REWARD_VIDEO_MENU,
      G::EASY_LEVEL_MENU,
      G::HARD_LEVEL_MENU,
      G::AWARDS,
      G::CONFIRM_LOGIN_NOTICE,
  };
  std::set<std::string> found;
  for (int p = LevelCatalogue::LAST_LEVEL + 1; p < G::INT_OF_FINALE; ++p) {
    found.insert(nameAt(p));
    EXPECT_EQ(folderAt(p), "scenes/menus/") << "position " << p;
  }
  // Sets ignore order. With 13 positions for 13 expected names, a scene listed twice would also
  // push another one out and fail here.
  EXPECT_EQ(found, expected);
}

TEST_F(SceneCatalogue, NoNameIsListedTwice) {
  std::set<std::string> names;
  for (int p = 0; p < scenes().sceneCount(); ++p)
    EXPECT_TRUE(names.insert(nameAt(p)).second) << "\"" << nameAt(p) << "\" is listed twice";
}

// In a content folder holding only the list, every listed scene is unbuilt.
TEST(UnbuiltScene, LoadingOneNamesTheSceneAndLeavesTheOpenScenesAlone) {
  // Declared before the engine, so the folder is removed only after the engine is gone.
  test::ScratchDir content("content");
  gr::test::TestEngine t(content.path());
  ASSERT_TRUE(t->scenes().loadCatalogue(test::copyCatalogueInto(content.path())));
  t.emptyScene("Still Open");

  struct Case {
    std::string request;
    std::string scene;
  };
  // A request may be a name or a position in digits: "54" must be reported as "=)", not as the
  // number asked for.
  const Case cases[] = {{"=)", "=)"}, {"54", "=)"}, {"It's Raining", "It's Raining"}, {"76", GlobalConstants::FINALE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const gr::Result now = t->scenes().loadScene(c.request);
    ASSERT_FALSE(now);
    EXPECT_NE(now.message().find("the scene \"" + c.scene + "\" is not built yet"), std::string::npos) << now.message();
    const auto later = t->scenes().loadSceneAsync(c.request);
    // The failed asynchronous load is finished at once and carries its error, so a caller waiting
    // on isDone() does not hang.
    EXPECT_TRUE(later->isDone());
    EXPECT_NE(later->error.find("the scene \"" + c.scene + "\" is not built yet"), std::string::npos) << later->error;
    // Two frames give a scene change that was merely postponed the time to show up.
    t.step(2);
    EXPECT_EQ(t->scenes().activeSceneName(), "Still Open");
  }
}

}  // namespace
}  // namespace game
