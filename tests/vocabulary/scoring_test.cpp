// Scoring: prizes, the medal from the best time, the time bonus, the level score, the
// total and the leaderboard badge.

#include <gtest/gtest.h>

#include "vocabulary/level_catalogue.h"
#include "vocabulary_fixture.h"

namespace game {
namespace {

using G = GlobalConstants;
using test::VocabularyTest;

// Drives a Scoring and a Timer through whole runs and checks both the scorer's fields and the keys
// left in the store. A run has a fixed order: StartTimer and ResetScores pick up what earlier runs
// stored, AddPrize collects points, SaveTime stores the best time, and HandleScoring turns it all
// into medal, bonus, level score and total. playLevel goes through that order with a chosen time,
// while tests that need other steps open the scene and take them one by one. Two parametrised
// suites cover the medal limits and the stored medal.
class ScoringTest : public VocabularyTest {};

TEST_F(ScoringTest, FirstGoldFinishOfLevelOneScores1096) {
  // Level 1 (gold 10 s) in 4.7 s of play with 3 gems: 30 + 1000 + 11 * (10 - 4).
  test::LevelPeers level = openScene(1);
  level.timer->StartTimer();
  level.scoring->ResetScores();
  for (int gem = 0; gem < 3; ++gem) level.scoring->AddPrize("purpleGemPrize");
  // 282 frames at 60 a second. The bonus works on whole seconds: the full 4.7 would leave 5.3 s
  // under the limit and about 58 points, not 66.
  step(282);  // 4.7 s
  // Has to come before HandleScoring, which takes the medal from the stored best time; on a first
  // finish there is none until this call.
  level.timer->SaveTime(1);
  level.scoring->HandleScoring();

  EXPECT_EQ(level.scoring->bonusPoints, 66);
  EXPECT_EQ(level.scoring->currentMedal, G::GOLD_MEDAL);
  EXPECT_EQ(level.scoring->currentScore, 1096);
  // Still what ResetScores read at the start of the run, although "1_SCORE" holds 1096 by now.
  EXPECT_EQ(level.scoring->previousScore, 0);
  EXPECT_EQ(level.scoring->previousMedal, "");
  EXPECT_EQ(level.scoring->currentTime, 4);
  EXPECT_EQ(level.scoring->highScore, 1096);
  EXPECT_TRUE(level.scoring->higherScore);
  EXPECT_EQ(prefs().getInt("LEVEL_1_TIME_KEY"), 4);
  EXPECT_EQ(prefs().getInt("1_SCORE"), 1096);
  EXPECT_EQ(prefs().getString("In The Beginning_MEDAL"), "Gold Medal");
  EXPECT_EQ(prefs().getInt("highScore"), 1096);
  EXPECT_EQ(prefs().getInt("previousHighScore"), 1096);
  // A raised total sets the badge to 10; a replay that does not raise it leaves the key alone, as
  // a later test shows.
  EXPECT_EQ(prefs().getInt("LeaderboardStar"), 10);
}

// A first finish at `seconds`: the medal follows the limits, the bonus never goes negative.
struct MedalCase {
  int position;
  float seconds;
  const char* medal;
  int score;  // medal prize + time bonus; no gems
};

// GoogleTest finds this overload through the namespace of MedalCase and prints it for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const MedalCase& c, std::ostream* os) {
  *os << "position " << c.position << " in " << c.seconds << " s";
}

// Each case gets its own fixture and so an empty store; a better time left by an earlier case
// would otherwise decide the medal.
class MedalLimits : public VocabularyTest, public ::testing::WithParamInterface<MedalCase> {};

TEST_P(MedalLimits, MedalAndBonusAtAndAroundTheLimits) {
  const MedalCase& c = GetParam();
  test::LevelPeers level = playLevel(c.position, c.seconds);
  EXPECT_EQ(level.scoring->currentMedal, c.medal);
  EXPECT_EQ(level.scoring->currentScore, c.score);
  // Past the gold limit the difference turns negative: 11 s on level 1 would give 11 * (10 - 11) =
  // -11 and a score of 189 instead of 200.
  EXPECT_GE(level.scoring->bonusPoints, 0);
  EXPECT_EQ(prefs().getInt(PrefKeys::scoreKey(c.position)), c.score);
  EXPECT_EQ(prefs().getString(PrefKeys::medalKey(LevelCatalogue::levelName(c.position))), c.medal);
}

// The gold limit is inclusive and the silver limit exclusive: on level 1, 10 s is still gold but
// 20 s is already bronze. Where both limits are 255, gold passes straight to bronze at 256. On the
// last level 0.5 s counts as 0, which gives the whole bonus of 1980 and a score of 2980.
INSTANTIATE_TEST_SUITE_P(Cases, MedalLimits,
                         ::testing::Values(
                             // Level 1: gold 10 s, silver 20 s.
                             MedalCase{1, 9.0f, "Gold Medal", 1000 + 11}, MedalCase{1, 10.0f, "Gold Medal", 1000},
                             MedalCase{1, 10.9f, "Gold Medal", 1000},  // whole seconds: 10.9 counts as 10
                             MedalCase{1, 11.0f, "Silver Medal", 200}, MedalCase{1, 19.0f, "Silver Medal", 200},
                             MedalCase{1, 20.0f, "Bronze Medal", 50}, MedalCase{1, 400.0f, "Bronze Medal", 50},
                             // "Temple": gold 60, silver 93.
                             MedalCase{22, 92.0f, "Silver Medal", 200}, MedalCase{22, 93.0f, "Bronze Medal", 50},
                             // "The Chase": gold and silver both 255, no silver band.
                             MedalCase{59, 254.0f, "Gold Medal", 1000 + 11}, MedalCase{59, 255.0f, "Gold Medal", 1000},
                             MedalCase{59, 256.0f, "Bronze Medal", 50},
                             // The last level.
                             MedalCase{62, 0.5f, "Gold Medal", 1000 + 11 * 180},
                             MedalCase{62, 199.0f, "Silver Medal", 200}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ScoringTest, AReplayThatDoesNotBeatTheStoredScoreChangesNoScoreKey) {
  prefs().setInt("LEVEL_1_TIME_KEY", 4);
  prefs().setString("In The Beginning_MEDAL", "Gold Medal");
  prefs().setInt("1_SCORE", 1096);
  prefs().setInt("highScore", 1096);
  prefs().setInt("previousHighScore", 1096);
  prefs().setInt("LeaderboardStar", 0);  // the player has looked at the leaderboard since

  test::LevelPeers level = playLevel(1, 30.0f, 3);  // slow: no bonus, but the best time still earns gold

  EXPECT_EQ(level.scoring->currentMedal, G::GOLD_MEDAL);
  EXPECT_EQ(level.scoring->previousMedal, G::GOLD_MEDAL);
  // 30 for the gems + 1000 for gold. The medal comes from the stored 4 s, but the bonus comes from
  // this run's 30 s, which is past the gold limit of 10 and earns nothing.
  EXPECT_EQ(level.scoring->currentScore, 1030);
  EXPECT_EQ(level.scoring->previousScore, 1096);
  EXPECT_FALSE(level.scoring->higherScore);
  EXPECT_EQ(prefs().getInt("LEVEL_1_TIME_KEY"), 4);
  EXPECT_EQ(prefs().getInt("1_SCORE"), 1096);
  EXPECT_EQ(prefs().getInt("highScore"), 1096);
  EXPECT_EQ(prefs().getInt("previousHighScore"), 1096);
  // Preset to 0 above, so a badge set again without a higher total would show here.
  EXPECT_EQ(prefs().getInt("LeaderboardStar"), 0);
}

TEST_F(ScoringTest, ABetterReplayRaisesTheLevelScoreAndTheTotal) {
  prefs().setInt("1_SCORE", 230);  // a bronze-era score
  prefs().setInt("highScore", 230);
  prefs().setInt("previousHighScore", 230);
  test::LevelPeers level = playLevel(1, 4.0f, 3);
  EXPECT_EQ(level.scoring->currentScore, 1096);
  EXPECT_EQ(level.scoring->previousScore, 230);  // kept, so the awards screen sees a new best
  EXPECT_EQ(prefs().getInt("1_SCORE"), 1096);
  // The total is summed anew from the level scores, so 1096 replaces the old 230 and is not added
  // to it (1326).
  EXPECT_EQ(prefs().getInt("highScore"), 1096);
  EXPECT_TRUE(level.scoring->higherScore);
}

TEST_F(ScoringTest, TheTotalAddsTheBestScoreOfEveryListedPosition) {
  prefs().setInt("3_SCORE", 500);
  prefs().setInt("54_SCORE", 700);
  prefs().setInt("0_SCORE", 999);   // position 0 is no level
  prefs().setInt("77_SCORE", 999);  // beyond the scene list
  test::LevelPeers level = playLevel(1, 4.0f, 3);
  // Counting the two stray keys as well would give 4294 instead of 2296.
  EXPECT_EQ(level.scoring->highScore, 500 + 700 + 1096);
  EXPECT_EQ(prefs().getInt("highScore"), 2296);
  EXPECT_EQ(prefs().getInt("previousHighScore"), 2296);
}

TEST_F(ScoringTest, GemsBlocksAndTheGoldGemAddUp) {
  test::LevelPeers level = openScene(1);
  level.timer->StartTimer();
  level.scoring->ResetScores();
  level.scoring->AddPrize("purpleGemPrize");
  level.scoring->AddPrize("purpleGemPrize");
  for (int block = 0; block < 4; ++block) level.scoring->AddPrize("ExplodeBlockPrize");
  EXPECT_EQ(level.scoring->currentScore, 20);                 // blocks reach the score only through the bonus
  // Goes to the bonus, not the score, so it counts only once HandleScoring adds the bonus.
  level.scoring->bonusPoints += level.scoring->goldGemPrize;  // as the ball books the gold gem
  // 12.5 s counts as 12: past the gold limit of 10, under the silver limit of 20. The medal is
  // silver and time adds no bonus, which leaves 1000 for the gold gem and 4 * 2 for the blocks.
  level.timer->timeStart = 12.5f;
  level.timer->SaveTime(1);
  level.scoring->HandleScoring();
  EXPECT_EQ(level.scoring->currentMedal, G::SILVER_MEDAL);
  EXPECT_EQ(level.scoring->bonusPoints, 1000 + 8);
  EXPECT_EQ(level.scoring->currentScore, 20 + 200 + 1008);
}

TEST_F(ScoringTest, PrizeNamesMatchExactly) {
  test::LevelPeers level = openScene(1);
  level.scoring->ResetScores();
  // A differing capital is enough to miss, and "goldGemPrize" is a field of the scorer but no
  // prize name. Unknown names are ignored without an error.
  for (const char* unknown : {"PurpleGemPrize", "gold medal", "bonus", "goldGemPrize", ""})
    level.scoring->AddPrize(unknown);
  EXPECT_EQ(level.scoring->currentScore, 0);
  EXPECT_EQ(level.scoring->bonusPoints, 0);
  EXPECT_FALSE(prefs().hasKey("In The Beginning_MEDAL"));
}

// What a medal prize leaves under the level's medal key, given what was stored.
struct StoredMedalCase {
  const char* stored;  // "" : absent
  const char* prize;
  const char* expected;
  // Points for this run, paid in full even if a better medal is stored: silver over gold keeps
  // "Gold Medal" in the store and still scores 200.
  int points;
};

void PrintTo(const StoredMedalCase& c, std::ostream* os) {
  *os << "\"" << c.prize << "\" over \"" << c.stored << "\"";
}

class StoredMedal : public VocabularyTest, public ::testing::WithParamInterface<StoredMedalCase> {};

TEST_P(StoredMedal, AMedalPrizeNeverLowersTheStoredMedal) {
  const StoredMedalCase& c = GetParam();
  // An empty string means the key is not written at all, which is the state before a first finish.
  if (*c.stored) prefs().setString("=)_MEDAL", c.stored);
  test::LevelPeers level = openScene(54);
  level.scoring->ResetScores();
  level.scoring->AddPrize(c.prize);
  // The default tells an absent key apart from one that holds an empty string.
  EXPECT_EQ(prefs().getString("=)_MEDAL", "(absent)"), c.expected);
  EXPECT_EQ(level.scoring->currentScore, c.points);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredMedal,
                         ::testing::Values(StoredMedalCase{"", "Gold Medal", "Gold Medal", 1000},
                                           StoredMedalCase{"", "Bronze Medal", "Bronze Medal", 50},
                                           StoredMedalCase{"", "Silver Medal", "Silver Medal", 200},
                                           StoredMedalCase{"Bronze Medal", "Silver Medal", "Silver Medal", 200},
                                           StoredMedalCase{"Silver Medal", "Silver Medal", "Silver Medal", 200},
                                           StoredMedalCase{"Gold Medal", "Silver Medal", "Gold Medal", 200},
                                           StoredMedalCase{"Silver Medal", "Gold Medal", "Gold Medal", 1000}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ScoringTest, AFirstSilverIsRememberedByTheNextRun) {
  playLevel(54, 150.0f);  // "=)": gold 135, silver 180
  EXPECT_EQ(prefs().getString("=)_MEDAL"), "Silver Medal");

  test::LevelPeers replay = openScene(54);  // a fresh scorer, as after every level load
  replay.timer->StartTimer();
  replay.scoring->ResetScores();
  EXPECT_EQ(replay.scoring->previousMedal, "Silver Medal");
  // 150 s lies between gold and silver, so the first run scored the bare silver prize. The new
  // scorer can know this only from the store.
  EXPECT_EQ(replay.scoring->previousScore, 200);
  EXPECT_EQ(replay.timer->prevTime, 150);
}

TEST_F(ScoringTest, ResetScoresStartsAFreshRun) {
  test::LevelPeers level = playLevel(2, 5.0f, 4);
  // With a score of 0 the checks after the reset would prove nothing.
  ASSERT_GT(level.scoring->currentScore, 0);
  level.scoring->ResetScores();
  EXPECT_EQ(level.scoring->currentScore, 0);
  EXPECT_EQ(level.scoring->bonusPoints, 0);
  EXPECT_EQ(level.scoring->currentMedal, "");
  EXPECT_FALSE(level.scoring->higherScore);
  // The reset reads the level's stored score again, now the one just earned, while highScore still
  // holds the total. With one level played, the two are equal.
  EXPECT_EQ(level.scoring->previousScore, level.scoring->highScore);  // the only level played
  EXPECT_EQ(level.scoring->previousMedal, "Gold Medal");
}

TEST_F(ScoringTest, GetCurrentTimesReadsTheLevelsBestTime) {
  prefs().setInt("LEVEL_54_TIME_KEY", 141);
  test::LevelPeers level = openScene(54);
  level.scoring->ResetScores();
  level.scoring->GetCurrentTimes();
  EXPECT_EQ(level.scoring->currentTime, 141);
}

TEST_F(ScoringTest, ScoringOutsideALevelIsRefusedWithTheSceneNamed) {
  // The finale is in the scene list but is no level: ResetScores goes through there, and only
  // HandleScoring ends the process.
  test::LevelPeers finale = openScene(G::INT_OF_FINALE);
  finale.scoring->ResetScores();
  // The threadsafe style starts the test program again for the child process and runs this test
  // from its beginning, so the setup above is repeated there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(finale.scoring->HandleScoring(), "\"Finale\" at position 76");
}

TEST_F(ScoringTest, AScorerWithoutATimerIsRefused) {
  engine().scenes().setCatalogue({"scenes/levels/In The Beginning.json"});
  // Written by hand because openScene puts a Timer into each scene it makes.
  test::writeText(std::filesystem::path(engine().contentDir()) / "scenes/levels/In The Beginning.json",
                  R"({"objects": [{"name": "Scorer", "components": [{"type": "Scoring"}]}]})");
  ASSERT_TRUE(engine().scenes().loadScene("In The Beginning"));
  step(1);
  Scoring* scoring = engine().findObjectOfType<Scoring>();
  scoring->ResetScores();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(scoring->HandleScoring(), "there is no Timer in the open scenes");
}

TEST_F(ScoringTest, WithoutAPreferencesStoreTheErrorNamesTheComponent) {
  test::LevelPeers level = openScene(1);
  // Withdrawn only after the scene has opened, so the failure comes from ResetScores itself. The
  // message must name the component type and its object, "Scorer".
  engine().setService<gr::PrefsStore>(nullptr);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(level.scoring->ResetScores(), "Scoring on \"Scorer\"");
}

}  // namespace
}  // namespace game
