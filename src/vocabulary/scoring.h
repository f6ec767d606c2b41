// scoring.h -- the score of one run of a level: prizes as they are earned, then at the
// end of the level the medal, the level score and the new total ("highScore").
//
// Invariants: a level's stored score only rises, "highScore" is the sum of all stored
// level scores, and a stored medal never falls (gold stays gold). The medal follows the
// level's best time ever, read back through the Timer. One Scoring belongs to each
// level scene, so every load of a level starts a fresh run.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class Timer;

class Scoring : public gr::Component {
 public:
  int goldGemPrize = 1000;  // added to bonusPoints by the ball when the gold gem is booked
 private:
  int purpleGemPrize = 10;
  int goldMedalPrize = 1000;
  int silverMedalPrize = 200;
  int bronzeMedalPrize = 50;
  int timeBonusPrize = 11;  // per whole second under the gold time
  int explodeBlockPrize = 2;
  int currentExplodeBlockPrize = 0;
  int currentLvl = 0;  // scene position of the level
 public:
  int currentScore = 0;
  int currentTime = 0;  // the level's best time, used for the medal
  std::string currentMedal;
  std::string previousMedal;
  int previousScore = 0;
  int bonusPoints = 0;
  int highScore = 0;
  bool higherScore = false;

 private:
  gr::Handle<Timer> timer;
  gr::Handle<gr::Component> levelChanger;  // the single "LevelChanger"; nothing uses it

 public:
  // The explode-block prize collected in this run so far (it reaches the score with the bonus).
  int ExplodeBlockPrizeSoFar() const { return currentExplodeBlockPrize; }
  void ResetScores();
  void GetOldScores();
  void GetCurrentTimes();
  void AddPrize(const std::string& prize);
  void HandleScoring();
  void CalculateMedal();
  int GetBonus();
  void SetCurrentLevelScore();
  void AddHighScores();
  void SetPreviousHighScore();

 protected:
  void start() override;

 private:
  // The timer found at first run (looked up again when this scorer is used before it
  // ran); a scene without one is malformed (malformed_scene.h).
  Timer& requireTimer();
  // Index into the medal time tables for currentLvl; a malformed scene when it holds no level.
  std::size_t tablePosition(const Timer& t) const;
  std::string levelSceneName() const;
};

}  // namespace game
