// goal_test.cpp -- gems and the counter, opening the goal, winning with and without
// the gold gem, the progress counters, the move to the next level and the booking of
// the gold gem.
#include <ostream>

#include "level_fixture.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/scoring.h"

namespace game::test {
namespace {

// There is no shared SetUp: each test must call loadLevel with its own options before it touches
// the ball, the goal or the gems.
class GoalTest : public LevelTest {
 protected:
  // Takes the gems in the order of their names, Gem 1 first. A gem is gone from the level once it
  // is taken and rollInto throws for a missing object, so this must run before any single gem has
  // been collected, and `gems` must not exceed the number the level was loaded with.
  void collectAllGems(int gems = 3) {
    for (int i = 1; i <= gems; ++i) rollInto("Gem " + std::to_string(i));
  }
  std::string counterText() { return object("Counter").getComponent<gr::Text>()->text; }
  // The target is looked up by its path on every call, so it must still hang below the ball. That
  // holds for the win zoom; the death zoom detaches the target, which is why the ball loss tests
  // keep handles instead.
  float cameraDistance() {
    return glm::distance(camera().transform().position(), object("Ball/Camera Target").transform().position());
  }
};

TEST_F(GoalTest, GemsCountOnceAndAdvanceTheCounter) {
  loadLevel();
  EXPECT_EQ(counterText(), "0 / 3 Gems");
  // Both of the ball's colliders (the solid sphere and the trigger capsule) enter the gem.
  rollInto("Gem 1");
  // If each of the two colliders counted by itself, this would be 2 and the counter would read "2
  // / 3 Gems".
  EXPECT_EQ(ball().gemCount, 1);
  EXPECT_EQ(counterText(), "1 / 3 Gems");
  EXPECT_EQ(engine().find("Gem 1"), nullptr);
}

TEST_F(GoalTest, GoldGemChangesNeitherTheCounterNorTheGemCount) {
  loadLevel(LevelOptions().withGoldGem());
  rollInto("Gold Gem");
  EXPECT_TRUE(ball().goldGemCollected);
  EXPECT_EQ(ball().gemCount, 0);
  EXPECT_EQ(counterText(), "0 / 3 Gems");
  EXPECT_NE(engine().find("Glow"), nullptr) << "the glow is copied where the gem was taken";
}

TEST_F(GoalTest, LastGemSwitchesTheGoalsLook) {
  loadLevel();
  collectAllGems(2);
  EXPECT_FALSE(goal().winParticleCopy);
  // Fetched before the last gem, because the same particle system is read again after the switch:
  // the goal has to stop it while the winning look appears.
  auto* closed = goal().currentParticleCopy->getComponent<gr::ParticleSystem>();
  ASSERT_TRUE(closed->isPlaying());
  rollInto("Gem 3");
  EXPECT_TRUE(goal().winParticleCopy);
  EXPECT_FALSE(closed->isPlaying());
}

TEST_F(GoalTest, BallWithoutAllGemsRollsThrough) {
  loadLevel();
  collectAllGems(2);
  rollInto("Goal");
  EXPECT_FALSE(ball().win);
  EXPECT_FALSE(sceneOpen("Awards"));
}

TEST_F(GoalTest, LevelWithoutGemsAcceptsTheBallAtOnce) {
  loadLevel(LevelOptions().withGems(0));
  EXPECT_EQ(counterText(), "0 / 0 Gems");
  rollInto("Goal");
  EXPECT_TRUE(ball().win);
  EXPECT_FALSE(goal().winParticleCopy);  // the closed look stays: it only switches on a gem
}

TEST_F(GoalTest, WinWithoutTheGoldGemCompletesTheLevel) {
  loadLevel(LevelOptions().withGoldGem());
  stepSeconds(2.0);
  collectAllGems();
  // Taken before the ball enters the goal, so the check after the zoom compares with the normal
  // following distance.
  const float before = cameraDistance();
  rollInto("Goal");

  EXPECT_TRUE(ball().win);
  EXPECT_TRUE(settings().pauseLock);
  EXPECT_FALSE(control().allowJump);
  EXPECT_FALSE(body().useGravity);
  EXPECT_LT(glm::length(body().velocity()), 1e-3f);
  EXPECT_TRUE(prefs().hasKey("LEVEL_3_TIME_KEY"));
  EXPECT_TRUE(sceneOpen("Awards"));
  EXPECT_FALSE(sceneOpen("Confirm Reward Video"));
  EXPECT_TRUE(goal().fireworksCopy);
  // The preferences start empty for each test, so the first completion takes the counter from 0 to
  // 1.
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED), 1);
  step(30);
  EXPECT_GT(cameraDistance(), before + 0.5f) << "the win zoom backs off";

  // 8 s of real time after the entry: a display ad and the next level of the list.
  EXPECT_TRUE(goal().betweenLevel);
  stepSeconds(7.0);
  // The 8 s are 480 frames at 60 a second. The 30 frames above and the 7 s (420 frames) leave 30,
  // less what rollInto itself stepped, hence about 29.
  EXPECT_NEAR(framesUntilFade(120), 29, 2);
  EXPECT_EQ(levelChanger().levelName, "Hopper");
  EXPECT_EQ(adsSdk().count("display"), 1);
}

TEST_F(GoalTest, WinHoldingTheGoldGemAsksForTheRewardVideoFirst) {
  loadLevel(LevelOptions().withGoldGem());
  rollInto("Gold Gem");
  collectAllGems();
  rollInto("Goal");
  // Taken after the entry, unlike in the test above: the move into the goal is over, and any
  // change in the next 30 frames would come from a zoom.
  const float distance = cameraDistance();
  step(30);

  EXPECT_TRUE(ball().win);
  EXPECT_TRUE(sceneOpen("Confirm Reward Video"));
  EXPECT_FALSE(sceneOpen("Awards"));
  EXPECT_FALSE(goal().fireworksCopy);
  EXPECT_FALSE(goal().betweenLevel);
  EXPECT_NEAR(cameraDistance(), distance, 1e-4f) << "no win zoom yet";
  EXPECT_FALSE(prefs().hasKey(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED));
}

TEST_F(GoalTest, SecondEntryIntoTheGoalChangesNothing) {
  loadLevel(LevelOptions().withGems(0));
  rollInto("Goal");
  // The ball has to leave the trigger and spend frames outside it, otherwise the second rollInto
  // would not be a new entry.
  placeBall({0.0f, 0.5f, 0.0f});
  step(2);
  rollInto("Goal");
  // A count of 1 can show a second booking: Donut still raises the counter from 2 to 3 in the
  // cases below, so a repeated completion here would give 2.
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED), 1);
}

struct ProgressCase {
  std::string scene;
  bool easy;
  int easyBefore, hardBefore;
  bool badgeBefore;  // "BonusLevelStars" stored (as 0) before
  int easyAfter, hardAfter;
  int badgeAfter;  // -1: absent
  friend void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.scene << ", counted " << c.easyBefore << "/" << c.hardBefore << (c.badgeBefore ? ", badge key" : "");
  }
};

class ProgressCounterTest : public LevelTest, public ::testing::WithParamInterface<ProgressCase> {};

// Calls CompleteLevel directly, so neither the ball's entry nor the reward video question takes
// part. The stored counters are set before the level loads, so that its components find them from
// their first frame.
TEST_P(ProgressCounterTest, CountsRiseOnlyPastTheirLevelAndByOne) {
  const ProgressCase c = GetParam();
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, c.easyBefore);
  prefs().setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, c.hardBefore);
  if (c.badgeBefore) prefs().setInt(GlobalConstants::BONUS_LEVELS_STAR, 0);
  loadLevel(LevelOptions().in(c.scene).withGems(0).easyLevel(c.easy));
  goal().CompleteLevel();
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED), c.easyAfter);
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED), c.hardAfter);
  // An absent key and a stored 0 must stay apart: the row with the key already there expects an
  // untouched 0, the rows without a badge expect -1.
  EXPECT_EQ(
      prefs().hasKey(GlobalConstants::BONUS_LEVELS_STAR) ? prefs().getInt(GlobalConstants::BONUS_LEVELS_STAR) : -1,
      c.badgeAfter);
}

// The badge depends on the easy count before the completion: 34 rises to 35 without it, while 35
// stays 35 and stores 10. The Lever rows also start at 35 easy levels but expect no badge, so
// completing a hard level does not grant it.
INSTANTIATE_TEST_SUITE_P(
    Completions, ProgressCounterTest,
    ::testing::Values(ProgressCase{"Donut", true, 2, 0, false, 3, 0, -1},       // the next easy level
                      ProgressCase{"Donut", true, 20, 0, false, 20, 0, -1},     // a replay
                      ProgressCase{"Surfs Up", true, 34, 0, false, 35, 0, -1},  // 35th: no badge yet
                      ProgressCase{"Donut", true, 35, 0, false, 35, 0, 10},     // the one after: badge
                      ProgressCase{"Donut", true, 35, 0, true, 35, 0, 0},       // badge key already there
                      ProgressCase{"Lever", false, 35, 3, false, 35, 4, -1},    // 40 > 3 + 35
                      ProgressCase{"Lever", false, 35, 5, false, 35, 5, -1}));  // 40 <= 5 + 35

struct NextLevelCase {
  std::string scene;
  bool easy;
  bool goldGemBooked;
  std::string next;
  int displayAds;
  friend void PrintTo(const NextLevelCase& c, std::ostream* os) {
    *os << c.scene << (c.goldGemBooked ? ", gold gem booked" : "");
  }
};

class NextLevelTest : public LevelTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, CompletionLeadsToTheNextPositionAfterEightSeconds) {
  const NextLevelCase c = GetParam();
  loadLevel(LevelOptions().in(c.scene).withGems(0).easyLevel(c.easy));
  // Sets the flag on the ball directly, which stands for a booked gold gem without going through
  // the gem or the reward video.
  ball().goldGemCollected = c.goldGemBooked;
  goal().CompleteLevel();
  // Just past the 8 s wait, but by less than the 0.1 s fade of the test level, so the name is read
  // while the change is still fading out.
  stepSeconds(8.05);
  EXPECT_EQ(levelChanger().levelName, c.next);
  EXPECT_EQ(adsSdk().count("display"), c.displayAds);
}

// The two Donut rows differ only in the gold gem, which drops the display ad from 1 to 0. Tippy
// has no booked gem and still expects no ad on the way to Finale.
INSTANTIATE_TEST_SUITE_P(Positions, NextLevelTest,
                         ::testing::Values(NextLevelCase{"Donut", true, false, "Hopper", 1},
                                           NextLevelCase{"Donut", true, true, "Hopper", 0},
                                           NextLevelCase{"Surfs Up", true, false, "It's Raining", 1},
                                           NextLevelCase{"Tippy", false, false, "Finale", 0}));

struct GoldBookingCase {
  bool easy;
  bool alreadyBooked;
  int easyGold, hardGold;  // the counters afterwards
  friend void PrintTo(const GoldBookingCase& c, std::ostream* os) {
    *os << (c.easy ? "easy" : "hard") << (c.alreadyBooked ? ", already booked" : "");
  }
};

class GoldGemBookingTest : public LevelTest, public ::testing::WithParamInterface<GoldBookingCase> {};

// The key is the scene's name followed by "GoldKey", so the stored value must be set for Donut,
// the scene loaded by default. The prize is compared with the field of Scoring, so a changed prize
// does not break the test.
TEST_P(GoldGemBookingTest, PrizeEveryTimeCountersOnlyOnce) {
  const GoldBookingCase c = GetParam();
  if (c.alreadyBooked) prefs().setInt("DonutGoldKey", 1);
  loadLevel(LevelOptions().easyLevel(c.easy));
  auto& scoring = *engine().findObjectOfType<game::Scoring>();
  ball().GoldGemCollection();
  EXPECT_EQ(scoring.bonusPoints, scoring.goldGemPrize);
  EXPECT_EQ(prefs().getInt("DonutGoldKey"), 1);
  EXPECT_EQ(prefs().getInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS), c.easyGold);
  EXPECT_EQ(prefs().getInt(GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS), c.hardGold);
}

// In the last row the counters start at 0 although the gem is marked as booked, so 0 and 0
// afterwards prove that the second booking adds nothing.
INSTANTIATE_TEST_SUITE_P(Levels, GoldGemBookingTest,
                         ::testing::Values(GoldBookingCase{true, false, 1, 0}, GoldBookingCase{false, false, 0, 1},
                                           GoldBookingCase{true, true, 0, 0}));

}  // namespace
}  // namespace game::test
