// Saved progress survives a restart: the store is closed and opened again from its
// folder, and a new run of the level reads back what the last one wrote.
#include <gtest/gtest.h>

#include "vocabulary_fixture.h"

namespace game {
namespace {

using test::VocabularyTest;

class SavedProgress : public VocabularyTest {};

TEST_F(SavedProgress, EveryValueAFinishWritesSurvivesARestart) {
  prefs().setInt("3_SCORE", 400);
  playLevel(54, 150.0f, 2);  // "=)": silver, 20 + 200
  playLevel(1, 4.0f, 3);     // gold, 1096

  restartStore();

  const struct {
    const char* key;
    int value;
  } ints[] = {{"LEVEL_54_TIME_KEY", 150}, {"54_SCORE", 220},   {"LEVEL_1_TIME_KEY", 4},     {"1_SCORE", 1096},
              {"3_SCORE", 400},           {"highScore", 1716}, {"previousHighScore", 1716}, {"LeaderboardStar", 10}};
  for (const auto& v : ints) EXPECT_EQ(prefs().getInt(v.key, -1), v.value) << v.key;
  EXPECT_EQ(prefs().getString("=)_MEDAL"), "Silver Medal");
  EXPECT_EQ(prefs().getString("In The Beginning_MEDAL"), "Gold Medal");

  // The next run of "=)" starts from what was saved.
  test::LevelPeers replay = openScene(54);
  replay.timer->StartTimer();
  replay.scoring->ResetScores();
  EXPECT_EQ(replay.timer->prevTime, 150);
  EXPECT_EQ(replay.scoring->previousScore, 220);
  EXPECT_EQ(replay.scoring->previousMedal, "Silver Medal");

  // A better time on the replay is saved, and is still there after another restart.
  replay.timer->timeStart = 130.2f;
  replay.timer->SaveTime(54);
  replay.scoring->HandleScoring();
  restartStore();
  EXPECT_EQ(prefs().getInt("LEVEL_54_TIME_KEY"), 130);
  EXPECT_EQ(prefs().getString("=)_MEDAL"), "Gold Medal");
  EXPECT_EQ(prefs().getInt("54_SCORE"), 1000 + 11 * (135 - 130));  // no gems this time
}

}  // namespace
}  // namespace game
