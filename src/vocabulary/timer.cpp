// timer.cpp -- the level timer and the medal time tables.
#include "vocabulary/timer.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "vocabulary/level_rows.h"
#include "vocabulary/peer_lookup.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"

namespace game {

namespace {

// Entry 0 of the medal tables, the start-up scene's place: no level, never scored.
constexpr int kStartUpGold = 1;
constexpr int kStartUpSilver = 2;
// The last level's position is 62, so with the start-up entry at 0 a table needs 62 + 1 = 63
// places.
static_assert(LevelCatalogue::LAST_LEVEL + 1 == Timer::TABLE_SIZE, "one entry per position, 0 to 62");

}  // namespace

// The medal tables are filled by appending, so a second call on the same timer would add the
// entries again behind the first set.
void Timer::start() {
  ball = findComponentByTypeName(engine(), "Ball");
  settingsController = findComponentByTypeName(engine(), "SettingsController");
  currentTime = static_cast<float>(time().time);
  MakeGoldTimes();
  MakeSilverTimes();
}

void Timer::update() {
  if (timerActive) timeStart += time().deltaTime;
}

void Timer::MakeGoldTimes() {
  // Goes in before the rows so that the first row lands at index 1; the rows must therefore come
  // in position order.
  goldTimes.push_back(kStartUpGold);
  for (const LevelRow& row : levelRows()) goldTimes.push_back(row.gold);
}

void Timer::MakeSilverTimes() {
  silverTimes.push_back(kStartUpSilver);
  for (const LevelRow& row : levelRows()) silverTimes.push_back(row.silver);
}

void Timer::StartTimer() {
  // Read before the run because SaveTime compares with this value, not with the store. Without
  // StartTimer it stays 0 and any time would be saved.
  prevTime = GetTime(engine().scenes().activeSceneIndex());
  timeStart = 0.0f;
  timerActive = true;
}

int Timer::GetIntTime() const {
  return static_cast<int>(timeStart);
}

void Timer::EndTimer() {
  timerActive = false;
}

void Timer::SaveTime(int levelTimeKey) {
  timerActive = false;
  const int t = GetIntTime();
  // Whole seconds are compared: with 42 stored, a run of 42.8 s counts as 42 and is dropped, while
  // 41.9 s counts as 41 and is saved.
  if (prevTime != 0 && t >= prevTime) return;  // the stored best stands
  preferencesOf(*this).setInt(PrefKeys::timeKey(levelTimeKey), t);
}

int Timer::GetTime(int levelNumber) const {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  const std::string key = PrefKeys::timeKey(levelNumber);
  return prefs.hasKey(key) ? prefs.getInt(key, 0) : 0;
}

std::string Timer::StringTime(int endTime) {
  const int minutes = endTime / 60;
  const int seconds = endTime - 60 * minutes;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

}  // namespace game
