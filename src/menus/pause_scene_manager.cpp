// pause_scene_manager.cpp -- pausing, resuming and leaving a level from the pause menu.
#include "menus/pause_scene_manager.h"

#include "level/goal.h"
#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "menus/settings_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "presentation/level_changer.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/timer.h"

namespace game {

// Freezes the level when the pause menu starts and undoes that on resume. The pause state lives in
// the settings controller as a lock and a flag, next to the engine's time scale, and the three
// change together. Restart and main menu leave through the level changer's fade instead and do
// nothing while a fade is running.
void PauseSceneManager::start() {
  settingsController = findPeer<SettingsController>(*this, "SettingsController");
  levelChanger = findPeer<LevelChanger>(*this, "LevelChanger");
  timer = findPeer<Timer>(*this, "Timer");
  ShowTime();
  SettingsController& settings = *settingsController;
  settings.FadeControls();
  // Only a start that finds the lock free takes it and stops time, so a second one does not repeat
  // the pause.
  if (!settings.pauseLock) {
    settings.pauseLock = true;
    engine().time().timeScale = 0.0f;
    settings.isPaused = true;
  }
}

// Taken once: the level timer stands still while the menu is open anyway.
void PauseSceneManager::ShowTime() {
  gr::GameObject& display = need(timeDisplay, *this, "its timeDisplay");
  gr::Text* label = display.getComponent<gr::Text>();
  requireInScene(label != nullptr, *this, "its timeDisplay needs a Text");
  // The cast drops the fraction: 83.9 is shown as 83 seconds, never rounded up to 84.
  const int seconds = static_cast<int>(timer->timeStart);  // towards zero
  label->setText(kTimePrefix + Timer::StringTime(seconds));
}

void PauseSceneManager::ResumeOnClick() {
  SettingsController& settings = need(settingsController, *this, "a SettingsController");
  // Time restarts only if the game is marked paused; the controls are restored and the menu closed
  // in either case.
  if (settings.isPaused) {
    settings.pauseLock = false;
    engine().time().timeScale = 1.0f;
    settings.isPaused = false;
  }
  settings.UnFadeControls();
  engine().scenes().unloadScene(GlobalConstants::PAUSE_MENU);
}

void PauseSceneManager::OptionsOnClick() {
  loadOverlayScene(*this, GlobalConstants::OPTIONS_MENU);
}

void PauseSceneManager::RestartOnClick() {
  if (need(settingsController, *this, "a SettingsController").fading) return;
  // Comes after the fading check, so a repeated press during the fade shows no further ad.
  findPeer<Goal>(*this, "Goal")->ShowVideoOrDisplayAd();
  // Restarting is a fade to the scene that is already active.
  fadeTo(engine().scenes().activeSceneName());
}

void PauseSceneManager::MainMenuOnClick() {
  if (need(settingsController, *this, "a SettingsController").fading) return;
  fadeTo(GlobalConstants::SPLASH_SCREEN);
}

void PauseSceneManager::BallSkinsOnClick() {
  loadOverlayScene(*this, GlobalConstants::BALL_SKINS);
}

void PauseSceneManager::fadeTo(const std::string& sceneName) {
  LevelChanger& changer = need(levelChanger, *this, "a LevelChanger");
  // The name is both stored on the changer and passed to Fade, so the two agree.
  changer.levelName = sceneName;
  changer.Fade(sceneName);
}

}  // namespace game
