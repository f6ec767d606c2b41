// The level timer: counting in game time, the best whole-second time per level, the
// time format and the medal time tables.
#include <gtest/gtest.h>

#include "vocabulary/level_catalogue.h"
#include "vocabulary_fixture.h"

namespace game {
namespace {

using test::VocabularyTest;

// Checks the Timer against a stepped engine clock and the preferences store. StartTimer zeroes the
// clock and reads the level's stored best into prevTime, game time then adds up in timeStart, and
// either SaveTime stops it and keeps the better whole-second time or EndTimer stops it without
// saving. The medal tables are checked once the timer has run for the first time, and the time
// format is tested without an engine.
class TimerTest : public VocabularyTest {};

TEST_F(TimerTest, TablesAreBuiltWhenTheTimerFirstRunsOneEntryPerPosition) {
  Timer* timer = openScene(1).timer;
  // One entry for each position from 0 to 62. A fatal check, because the code below indexes the
  // tables by position.
  ASSERT_EQ(timer->goldTimes.size(), 63u);
  ASSERT_EQ(timer->silverTimes.size(), 63u);
  struct Row {
    int position, gold, silver;
  };
  // Position 0 is no level; its entry keeps each index equal to the level's position.
  const Row rows[] = {{0, 1, 2},      {1, 10, 20},    {3, 13, 30},   {9, 85, 140},   {22, 60, 93},
                      {31, 230, 360}, {35, 200, 250}, {36, 35, 60},  {54, 135, 180}, {56, 435, 500},
                      {59, 255, 255}, {61, 55, 70},   {62, 180, 200}};
  for (const auto& r : rows) {
    EXPECT_EQ(timer->goldTimes[r.position], r.gold) << "position " << r.position;
    EXPECT_EQ(timer->silverTimes[r.position], r.silver) << "position " << r.position;
  }
  // Every level has a silver band above its gold time except "The Chase".
  for (int p = 0; p <= LevelCatalogue::LAST_LEVEL; ++p)
    if (p == 59)
      EXPECT_EQ(timer->silverTimes[p], timer->goldTimes[p]);
    else
      EXPECT_GT(timer->silverTimes[p], timer->goldTimes[p]) << "position " << p;
}

TEST_F(TimerTest, NotesTheGameTimeItFirstRanAt) {
  // Half a second passes first, so a currentTime left at 0 cannot pass for the right one.
  step(30);
  Timer* timer = openScene(4).timer;
  // The tolerance is a little over one frame, 1/60 s.
  EXPECT_NEAR(timer->currentTime, static_cast<float>(engine().time().time), 0.02f);
  EXPECT_GT(timer->currentTime, 0.4f);
}

TEST_F(TimerTest, CountsGameTimeFromStartTimerUntilSaveTime) {
  Timer* timer = openScene(5).timer;
  step(30);
  EXPECT_FLOAT_EQ(timer->timeStart, 0.0f);  // idle until started
  timer->StartTimer();
  EXPECT_TRUE(timer->isCounting());
  step(90);
  EXPECT_NEAR(timer->timeStart, 1.5f, 1e-3f);
  // The fraction is cut off: 1.5 s reads as 1.
  EXPECT_EQ(timer->GetIntTime(), 1);

  // Frames go on running, but at scale 0 they add no game time.
  engine().time().timeScale = 0.0f;  // paused: the clock stands
  step(120);
  EXPECT_NEAR(timer->timeStart, 1.5f, 1e-3f);
  engine().time().timeScale = 1.0f;

  timer->SaveTime(5);
  EXPECT_FALSE(timer->isCounting());
  step(60);
  EXPECT_NEAR(timer->timeStart, 1.5f, 1e-3f);
  EXPECT_EQ(prefs().getInt("LEVEL_5_TIME_KEY"), 1);
}

TEST_F(TimerTest, EndTimerStopsTheClockWithoutSaving) {
  Timer* timer = openScene(2).timer;
  timer->StartTimer();
  step(60);
  timer->EndTimer();
  step(60);
  EXPECT_NEAR(timer->timeStart, 1.0f, 1e-3f);
  // Unlike SaveTime, which stops the clock and writes the key.
  EXPECT_FALSE(prefs().hasKey("LEVEL_2_TIME_KEY"));
}

TEST_F(TimerTest, StartTimerRemembersTheStoredBestTimeOfTheActiveLevel) {
  prefs().setInt("LEVEL_54_TIME_KEY", 140);
  prefs().setInt("LEVEL_1_TIME_KEY", 9);  // another level's time is not this one's
  Timer* timer = openScene(54).timer;
  // A leftover from before the start, so the reset to 0 is visible.
  timer->timeStart = 12.0f;
  timer->StartTimer();
  EXPECT_EQ(timer->prevTime, 140);
  EXPECT_FLOAT_EQ(timer->timeStart, 0.0f);
  EXPECT_EQ(timer->GetTime(54), 140);
  EXPECT_EQ(timer->GetTime(3), 0);  // no time yet
}

// SaveTime keeps the best whole-second time; a stored 0 is no time at all.
struct SaveCase {
  const char* what;
  int stored;  // -1: the key is absent
  float runSeconds;
  int expectedStored;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << c.what;
}

class SaveTimeTest : public VocabularyTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTimeTest, KeepsTheBestWholeSecondTime) {
  const SaveCase& c = GetParam();
  if (c.stored >= 0) prefs().setInt("LEVEL_7_TIME_KEY", c.stored);
  Timer* timer = openScene(7).timer;
  timer->StartTimer();
  // Set directly, with no frame run before SaveTime, so the time is exactly the one in the case.
  timer->timeStart = c.runSeconds;
  timer->SaveTime(7);
  // The default -1 keeps an absent key apart from a stored 0, which the run of 0.6 s leaves
  // behind.
  EXPECT_EQ(prefs().getInt("LEVEL_7_TIME_KEY", -1), c.expectedStored);
  EXPECT_EQ(timer->prevTime, c.stored < 0 ? 0 : c.stored);  // still what the run started with
}

// Times are compared after the fraction is cut: against a stored 47, 47.3 is a tie and 46.9 wins
// as 46. If a stored 0 counted as a time, no later run could beat it; here 300 replaces it.
INSTANTIATE_TEST_SUITE_P(Cases, SaveTimeTest,
                         ::testing::Values(SaveCase{"first finish, fraction dropped", -1, 47.8f, 47},
                                           SaveCase{"equal whole seconds are not better", 47, 47.3f, 47},
                                           SaveCase{"one second better", 47, 46.9f, 46},
                                           SaveCase{"slower", 47, 90.0f, 47},
                                           SaveCase{"under one second stores 0", -1, 0.6f, 0},
                                           SaveCase{"a stored 0 counts as no time", 0, 300.2f, 300},
                                           SaveCase{"59.9 counts as 59", 80, 59.9f, 59}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TimerFormat, StringTimeShowsMinutesAndSecondsWithTwoDigitsAtLeast) {
  // Minutes are neither cut to two digits nor turned into hours: 6000 / 60 gives "100:00".
  const std::pair<int, const char*> cases[] = {{0, "00:00"},  {5, "00:05"},   {59, "00:59"},   {60, "01:00"},
                                               {65, "01:05"}, {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Timer::StringTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace game
