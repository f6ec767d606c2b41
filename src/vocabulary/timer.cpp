// timer.cpp -- the level timer and the medal time tables.
#include "vocabulary/timer.h"

#include <array>
#include <cstdio>

#include "platform/core/engine.h"
#include "vocabulary/peer_lookup.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"

namespace game {

namespace {

// Seconds, by scene position; entry 0 belongs to no level.
constexpr std::array<int, Timer::TABLE_SIZE> kGoldTimes = {
    1,                                                 // 0
    10,  15,  13,  25,  20,  30,  85,  40,  85,  40,   // 1-10
    70,  35,  115, 90,  30,  50,  80,  45,  45,  60,   // 11-20
    70,  60,  60,  50,  70,  160, 85,  45,  145, 150,  // 21-30
    230, 135, 240, 310, 200,                           // 31-35 (last easy level)
    35,  110, 110, 85,  180,                           // 36-40 (hard levels)
    130, 135, 120, 140, 75,  200, 150, 90,  140, 50,   // 41-50
    140, 280, 140, 135, 190, 435, 360, 140, 255, 260,  // 51-60
    55,  180,                                          // 61-62
};

constexpr std::array<int, Timer::TABLE_SIZE> kSilverTimes = {
    2,                                                 // 0
    20,  30,  30,  50,  35,  45,  105, 55,  140, 60,   // 1-10
    105, 65,  140, 130, 45,  85,  130, 75,  75,  90,   // 11-20
    115, 93,  100, 90,  115, 220, 120, 75,  160, 180,  // 21-30
    360, 170, 300, 370, 250,                           // 31-35
    60,  140, 135, 110, 220,                           // 36-40
    150, 165, 150, 170, 90,  230, 190, 110, 160, 70,   // 41-50
    165, 320, 180, 180, 230, 500, 400, 165, 255, 290,  // 51-60
    70,  200,                                          // 61-62
};

// Position 59 ("The Chase") has equal gold and silver times: no silver band there.
constexpr bool silverNeverBelowGold() {
  for (int p = 0; p < Timer::TABLE_SIZE; ++p)
    if (kSilverTimes[static_cast<std::size_t>(p)] < kGoldTimes[static_cast<std::size_t>(p)]) return false;
  return true;
}
static_assert(silverNeverBelowGold(), "a silver time below its gold time would leave no gold band");

}  // namespace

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
  goldTimes.insert(goldTimes.end(), kGoldTimes.begin(), kGoldTimes.end());
}

void Timer::MakeSilverTimes() {
  silverTimes.insert(silverTimes.end(), kSilverTimes.begin(), kSilverTimes.end());
}

void Timer::StartTimer() {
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
