// helper_mode_test.cpp -- the helper: its pace, where its arrow points, the way back
// to the last floor after a fall, and a helped run that opens the next level but keeps
// no time (the awards screen's side: awards_controller_test.cpp).
#include "level/helper_mode.h"
#include "level_fixture.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/global_constants.h"

namespace game::test {
namespace {

class HelperModeTest : public LevelTest {
 protected:
  void loadHelped(const LevelOptions& options = {}) {
    prefs().setInt(ControlKeys::HELPER_MODE, 1);
    loadLevel(options);
  }
  HelperMode& helper() { return *object("Ball").getComponent<HelperMode>(); }
  gr::Vec3 at(const std::string& name) { return object(name).transform().position(); }
  // Game seconds that pass in `seconds` of real time.
  double gameSecondsIn(double seconds) {
    const double before = engine().time().time;
    stepSeconds(seconds);
    return engine().time().time - before;
  }
};

TEST_F(HelperModeTest, TheHelperRunsTheGameAtThreeQuartersSpeedAndOffLeavesItWhole) {
  loadLevel();
  EXPECT_FALSE(helper().on());
  EXPECT_NEAR(gameSecondsIn(2.0), 2.0, 1e-3);
  prefs().setInt(ControlKeys::HELPER_MODE, 1);
  helper().Refresh();
  EXPECT_NEAR(gameSecondsIn(2.0), 1.5, 1e-3);
  prefs().setInt(ControlKeys::HELPER_MODE, 0);
  helper().Refresh();
  EXPECT_NEAR(gameSecondsIn(2.0), 2.0, 1e-3);
  EXPECT_TRUE(helper().helped) << "a run helped for a moment stays helped";
}

TEST_F(HelperModeTest, TheArrowPointsToTheNearestGemLeftThenToTheGoal) {
  loadHelped(LevelOptions().withGems(3));
  // Gems in a row at z = 4, 6, 8: take the far one first, then the near one.
  EXPECT_EQ(helper().ArrowTarget(), at("Gem 1"));
  rollInto("Gem 3");
  placeBall({0.0f, 0.5f, 9.0f});
  step();
  EXPECT_EQ(helper().ArrowTarget(), at("Gem 2")) << "nearer than gem 1 from here";
  rollInto("Gem 2");
  rollInto("Gem 1");
  EXPECT_EQ(helper().ArrowTarget(), at("Goal"));
}

TEST_F(HelperModeTest, AFallPutsTheBallBackOnTheLastFloorInsteadOfRestarting) {
  loadHelped();
  placeBall({8.0f, 0.5f, 3.0f});  // near the edge of the 20 x 20 floor
  stepSeconds(0.5);
  placeBall({15.0f, 0.5f, 3.0f});  // off it
  for (int i = 0; i < 120 && at("Ball").y > -3.0f; ++i) step();
  stepSeconds(0.5);
  const gr::Vec3 p = at("Ball");
  EXPECT_NEAR(p.x, 8.0f, 0.3f) << "on the floor, a margin inside its edge";
  EXPECT_NEAR(p.z, 3.0f, 0.3f);
  EXPECT_NEAR(p.y, 0.5f, 0.15f);
  EXPECT_TRUE(ball().isAlive);
  EXPECT_FALSE(settings().pauseLock);
  EXPECT_EQ(framesUntilFade(300), 300) << "no restart";
}

TEST_F(HelperModeTest, AHelpedRunOpensTheNextLevelButKeepsNoTimeScoreOrMedal) {
  loadHelped(LevelOptions().withGems(2));
  stepSeconds(1.0);
  rollInto("Gem 1");
  rollInto("Gem 2");
  rollInto("Goal");
  ASSERT_TRUE(ball().win);
  step(5);
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED), 1);
  for (const char* kept :
       {"LEVEL_3_TIME_KEY", "3_SCORE", "Donut_MEDAL", "highScore", "previousHighScore", "LeaderboardStar"})
    EXPECT_FALSE(prefs().hasKey(kept)) << kept;
  EXPECT_TRUE(sceneOpen("Awards"));
  stepSeconds(8.0);
  EXPECT_EQ(levelChanger().levelName, "Hopper") << "the next level as usual";
}

}  // namespace
}  // namespace game::test
