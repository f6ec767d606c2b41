// scoring.cpp -- prizes, medals, level scores and the total.
#include "vocabulary/scoring.h"

#include "platform/core/engine.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/peer_lookup.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/timer.h"

namespace game {

void Scoring::start() {
  timer = gr::Handle<Timer>(engine().findObjectOfType<Timer>());
  levelChanger = findComponentByTypeName(engine(), "LevelChanger");
}

Timer& Scoring::requireTimer() {
  if (!timer) timer = gr::Handle<Timer>(engine().findObjectOfType<Timer>());
  requireInScene(static_cast<bool>(timer), *this,
                 "in the scene \"" + levelSceneName() + "\": there is no Timer in the open scenes");
  return *timer;
}

std::size_t Scoring::tablePosition(const Timer& t) const {
  if (currentLvl < 0 || currentLvl >= static_cast<int>(t.goldTimes.size()) ||
      currentLvl >= static_cast<int>(t.silverTimes.size()))
    malformedScene(*this, "the scene \"" + levelSceneName() + "\" at position " + std::to_string(currentLvl) +
                              " has no medal times (only the level positions 1 to 62 are scored)");
  return static_cast<std::size_t>(currentLvl);
}

// The level is the active scene: the awards screen opens on top of it.
std::string Scoring::levelSceneName() const {
  return engine().scenes().activeSceneName();
}

void Scoring::ResetScores() {
  higherScore = false;
  currentLvl = engine().scenes().activeSceneIndex();
  currentScore = 0;
  currentTime = 0;
  currentExplodeBlockPrize = 0;
  currentMedal.clear();
  GetOldScores();
  bonusPoints = 0;
}

void Scoring::GetOldScores() {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  previousScore = prefs.getInt(PrefKeys::scoreKey(currentLvl), 0);
  const std::string medalKey = PrefKeys::medalKey(levelSceneName());
  if (prefs.hasKey(medalKey)) previousMedal = prefs.getString(medalKey, "");
}

void Scoring::GetCurrentTimes() {
  currentTime = requireTimer().GetTime(currentLvl);
}

void Scoring::AddPrize(const std::string& prize) {
  using G = GlobalConstants;
  if (prize == G::PURPLE_GEM_PRIZE) {
    currentScore += purpleGemPrize;
  } else if (prize == G::EXPLODE_BLOCK_PRIZE) {
    currentExplodeBlockPrize += explodeBlockPrize;  // reaches the score through the bonus
  } else if (prize == G::GOLD_MEDAL) {
    preferencesOf(*this).setString(PrefKeys::medalKey(levelSceneName()), G::GOLD_MEDAL);
    currentScore += goldMedalPrize;
  } else if (prize == G::SILVER_MEDAL) {
    // Silver is stored when it improves on what is stored: nothing yet, or bronze.
    gr::PrefsStore& prefs = preferencesOf(*this);
    const std::string medalKey = PrefKeys::medalKey(levelSceneName());
    if (!prefs.hasKey(medalKey) || prefs.getString(medalKey, "") == G::BRONZE_MEDAL)
      prefs.setString(medalKey, G::SILVER_MEDAL);
    currentScore += silverMedalPrize;
  } else if (prize == G::BRONZE_MEDAL) {
    preferencesOf(*this).setString(PrefKeys::medalKey(levelSceneName()), G::BRONZE_MEDAL);
    currentScore += bronzeMedalPrize;
  } else if (prize == "Bonus") {
    currentScore += GetBonus();
  }
}

void Scoring::HandleScoring() {
  // One transaction on the store as it is now: a second copy of the game on the same
  // data folder can't slip a score in between the level's score and the total.
  preferencesOf(*this).transaction([this] {
    AddPrize("Bonus");
    CalculateMedal();
    SetCurrentLevelScore();
    AddHighScores();
  });
}

void Scoring::CalculateMedal() {
  using G = GlobalConstants;
  Timer& t = requireTimer();
  currentTime = t.GetTime(currentLvl);  // already holds this run: the ball saved it on winning
  const std::size_t p = tablePosition(t);
  const int gold = t.goldTimes[p];
  const int silver = t.silverTimes[p];
  const std::string& medal = currentTime <= gold    ? G::GOLD_MEDAL
                             : currentTime < silver ? G::SILVER_MEDAL
                                                    : G::BRONZE_MEDAL;
  AddPrize(medal);
  currentMedal = medal;
}

int Scoring::GetBonus() {
  Timer& t = requireTimer();
  const int gold = t.goldTimes[tablePosition(t)];
  const int runTime = t.GetIntTime();
  if (gold - runTime > 0) bonusPoints += timeBonusPrize * (gold - runTime);
  bonusPoints += currentExplodeBlockPrize;
  return bonusPoints;
}

void Scoring::SetCurrentLevelScore() {
  // The stored score, not the one read when the level began: another copy may have beaten it since.
  gr::PrefsStore& prefs = preferencesOf(*this);
  const std::string key = PrefKeys::scoreKey(currentLvl);
  if (prefs.getInt(key, 0) < currentScore) prefs.setInt(key, currentScore);
}

void Scoring::AddHighScores() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  highScore = 0;
  for (int i = 1; i < engine().scenes().sceneCount(); ++i) {
    const std::string key = PrefKeys::scoreKey(i);
    if (prefs.hasKey(key)) highScore += prefs.getInt(key, 0);
  }
  prefs.setInt(GlobalConstants::HIGH_SCORE, highScore);
  SetPreviousHighScore();
}

void Scoring::SetPreviousHighScore() {
  using G = GlobalConstants;
  gr::PrefsStore& prefs = preferencesOf(*this);
  const int total = prefs.getInt(G::HIGH_SCORE, 0);
  if (prefs.getInt(G::PREVIOUS_HIGH_SCORE, 0) < total) {
    higherScore = true;
    prefs.setInt(G::PREVIOUS_HIGH_SCORE, total);
    prefs.setInt(G::LEADERBOARD_STAR, PrefKeys::BADGE_SHOWN);
  }
}

}  // namespace game
