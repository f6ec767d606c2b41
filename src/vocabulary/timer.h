// timer.h -- the level timer: counts the current run in game time, keeps every
// level's best whole-second time in the preferences store, formats times, and holds
// the gold and silver medal times of every scene position.
//
// Invariants: goldTimes[p] and silverTimes[p] belong to scene position p (0..62; entry
// 0 belongs to no level) once the timer has first run; a stored time only ever falls,
// and a stored 0 counts as no time at all. Exactly one Timer is open wherever the
// ball, the level menus, the pause menu or the awards screen run.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class Timer : public gr::Component {
 public:
  float currentTime = 0.0f;  // game time when the timer first ran; not set from scenes
  float timeStart = 0.0f;    // game seconds of the current run
 private:
  bool timerActive = false;
  gr::Handle<gr::Component> ball;  // the single "Ball", if any; nothing reads it
 public:
  std::vector<int> goldTimes;
  std::vector<int> silverTimes;

 private:
  gr::Handle<gr::Component> settingsController;  // the single "SettingsController"; nothing reads it
 public:
  int prevTime = 0;  // the level's stored best time when the run started; 0 for none

  // Number of entries in each medal time table: positions 0 to 62.
  static constexpr int TABLE_SIZE = 63;

  void MakeGoldTimes();
  void MakeSilverTimes();
  // Starts a run of the active scene's level.
  void StartTimer();
  // This run's time with the fraction dropped.
  int GetIntTime() const;
  void EndTimer();
  // Stops the clock and stores this run's whole-second time under the level's time key
  // when there was no time yet or it beats the stored one.
  void SaveTime(int levelTimeKey);
  // The stored best time of a position; 0 when it has none.
  int GetTime(int levelNumber) const;
  // "mm:ss", both at least two digits ("01:05"; "100:00" from 100 minutes on).
  static std::string StringTime(int endTime);

  bool isCounting() const { return timerActive; }

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
