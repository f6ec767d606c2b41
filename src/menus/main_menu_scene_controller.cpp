// main_menu_scene_controller.cpp -- the main menu's buttons, badges and the
// invisible-button sequence.
#include "menus/main_menu_scene_controller.h"

#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "menus/settings_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/game_services_controller.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/scoring.h"

namespace game {

// Runs the main menu from two sources: the preference store, which decides the badges and the
// hidden buttons, and the overlay scenes its click handlers open. Handlers that visit a badged
// screen also switch that badge off, both in the store and on the image, so it stays off on the
// next visit. The two hidden buttons share one press counter, and the sixth press writes the
// completed-level counts.
void MainMenuSceneController::start() {
  scoring = findPeer<Scoring>(*this, "Scoring");
  settingsController = findPeer<SettingsController>(*this, "SettingsController");
  SetInvisButtons();
  SetStars();
}

void MainMenuSceneController::SetInvisButtons() {
  gr::Button& left = need(leftInvisButton, *this, "its leftInvisButton");
  gr::Button& right = need(rightInvisButton, *this, "its rightInvisButton");
  const int easyDone = preferencesOf(*this).getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0);
  // Left opens the sequence; once the stored count equals the full number of easy levels, both
  // buttons start disabled and the sequence cannot begin.
  left.setInteractable(easyDone != GlobalConstants::INT_OF_EASY_LEVELS);
  right.setInteractable(false);
}

void MainMenuSceneController::SetStars() {
  setStar(bonusLevelStar, GlobalConstants::BONUS_LEVELS_STAR);
  setStar(skinsStar, GlobalConstants::SKINS_STAR);
  setStar(leaderboardStar, GlobalConstants::LEADERBOARD_STAR);
}

// A badge the store does not light is hidden; a lit one stays as the scene shows it.
void MainMenuSceneController::setStar(const gr::Handle<gr::Image>& star, const std::string& key) {
  gr::Image& image = need(star, *this, ("its badge for \"" + key + "\"").c_str());
  // A missing key reads as 0 and so counts as hidden.
  if (preferencesOf(*this).getInt(key, 0) == 0) ActivateStars(image, false);
}

void MainMenuSceneController::ActivateStars(gr::Image& image, bool state) {
  image.setEnabled(state);
}

void MainMenuSceneController::EasyLvlsOnClick() {
  loadOverlayScene(*this, GlobalConstants::EASY_LEVEL_MENU);
}

void MainMenuSceneController::HardLvlsOnClick() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  // The badge is written only when its key already exists, so opening the hard levels earlier does
  // not create the key.
  if (prefs.hasKey(GlobalConstants::BONUS_LEVELS_STAR)) {
    ActivateStars(need(bonusLevelStar, *this, "its bonusLevelStar"), false);
    prefs.setInt(GlobalConstants::BONUS_LEVELS_STAR, PrefKeys::BADGE_HIDDEN);
  }
  loadOverlayScene(*this, GlobalConstants::HARD_LEVEL_MENU);
}

void MainMenuSceneController::OptionsOnClick() {
  // The options scene is requested before this menu's own scene is unloaded; the unload comes last
  // because this component belongs to the menu being closed.
  loadOverlayScene(*this, GlobalConstants::OPTIONS_MENU);
  engine().scenes().unloadScene(GlobalConstants::MAIN_MENU);
}

void MainMenuSceneController::BallSkinsOnClick() {
  preferencesOf(*this).setInt(GlobalConstants::SKINS_STAR, PrefKeys::BADGE_HIDDEN);
  ActivateStars(need(skinsStar, *this, "its skinsStar"), false);
  loadOverlayScene(*this, GlobalConstants::BALL_SKINS);
}

void MainMenuSceneController::OnHighScoreClick() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  prefs.setInt(GlobalConstants::LEADERBOARD_STAR, PrefKeys::BADGE_HIDDEN);
  ActivateStars(need(leaderboardStar, *this, "its leaderboardStar"), false);
  // A store without a high score posts 0.
  GameServicesController::PostToLeaderboard(prefs.getInt(GlobalConstants::HIGH_SCORE, 0));
  GameServicesController::ShowLeaderboardUI();
}

// There is no editor run of this game, so exit never clears the store: it only quits.
void MainMenuSceneController::ExitOnClick() {
  engine().requestQuit();
}

void MainMenuSceneController::OnLeftInvisButtonClick() {
  pressInvisButton(need(leftInvisButton, *this, "its leftInvisButton"),
                   need(rightInvisButton, *this, "its rightInvisButton"));
}

void MainMenuSceneController::OnRightInvisButtonClick() {
  pressInvisButton(need(rightInvisButton, *this, "its rightInvisButton"),
                   need(leftInvisButton, *this, "its leftInvisButton"));
}

// Counts the press first, then hands the turn to the other button and disables the pressed one.
// Presses therefore alternate left, right, left, right, left, right; on the sixth the count check
// returns true, the left button is not enabled again, and both end up disabled.
void MainMenuSceneController::pressInvisButton(gr::Button& pressed, gr::Button& other) {
  if (!CheckInvisButtonClicks()) other.setInteractable(true);
  pressed.setInteractable(false);
}

bool MainMenuSceneController::CheckInvisButtonClicks() {
  numberOfInvisClicks += 1;
  gr::PrefsStore& prefs = preferencesOf(*this);
  const std::string& easyKey = GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED;
  // The test is for equality, so only the sixth press can unlock, and not when the easy levels are
  // already complete. Returning false tells the caller to keep alternating.
  if (numberOfInvisClicks != kInvisClicksToUnlock || prefs.getInt(easyKey, 0) == GlobalConstants::INT_OF_EASY_LEVELS)
    return false;
  // Both counts are set to their full numbers, which makes this the same state the start check
  // reads to keep the hidden buttons disabled on a later visit.
  prefs.setInt(easyKey, GlobalConstants::INT_OF_EASY_LEVELS);
  prefs.setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, GlobalConstants::INT_OF_HARD_LEVELS);
  prefs.setInt(GlobalConstants::BONUS_LEVELS_STAR, PrefKeys::BADGE_SHOWN);
  ActivateStars(need(bonusLevelStar, *this, "its bonusLevelStar"), true);
  ActivateStars(need(skinsStar, *this, "its skinsStar"), true);
  return true;
}

}  // namespace game
