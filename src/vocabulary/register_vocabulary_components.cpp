// register_vocabulary_components.cpp -- fields that scenes may set and operations that
// can be called by name, for Timer and Scoring.
#include "vocabulary/register_vocabulary_components.h"

#include "platform/core/reflection.h"
#include "vocabulary/scoring.h"
#include "vocabulary/timer.h"

namespace game {

void registerVocabularyComponents() {
  // Not for scenes to set: currentTime (set when the timer first runs) and the medal
  // time tables, which are appended when it first runs so that entry p is position p.
  gr::registerComponent<Timer>("Timer")
      .field("timeStart", &Timer::timeStart)
      .field("prevTime", &Timer::prevTime)
      .method("MakeGoldTimes", &Timer::MakeGoldTimes)
      .method("MakeSilverTimes", &Timer::MakeSilverTimes)
      .method("StartTimer", &Timer::StartTimer)
      .method("EndTimer", &Timer::EndTimer)
      .method("SaveTime", &Timer::SaveTime);

  gr::registerComponent<Scoring>("Scoring")
      .field("goldGemPrize", &Scoring::goldGemPrize)
      .field("currentScore", &Scoring::currentScore)
      .field("currentTime", &Scoring::currentTime)
      .field("currentMedal", &Scoring::currentMedal)
      .field("previousMedal", &Scoring::previousMedal)
      .field("previousScore", &Scoring::previousScore)
      .field("bonusPoints", &Scoring::bonusPoints)
      .field("highScore", &Scoring::highScore)
      .field("higherScore", &Scoring::higherScore)
      .method("ResetScores", &Scoring::ResetScores)
      .method("GetOldScores", &Scoring::GetOldScores)
      .method("GetCurrentTimes", &Scoring::GetCurrentTimes)
      .method("AddPrize", &Scoring::AddPrize)
      .method("HandleScoring", &Scoring::HandleScoring)
      .method("CalculateMedal", &Scoring::CalculateMedal)
      .method("SetCurrentLevelScore", &Scoring::SetCurrentLevelScore)
      .method("AddHighScores", &Scoring::AddHighScores)
      .method("SetPreviousHighScore", &Scoring::SetPreviousHighScore);
}

}  // namespace game
