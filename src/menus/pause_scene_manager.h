// pause_scene_manager.h -- the pause menu over a running level: pauses the game and
// fades the on-screen controls when it opens, shows the level time so far, and offers
// resume, options, restart, back home and ball skins.
//
// Invariants: resume lifts only a pause this menu (or the focus loss) actually took;
// restart and home go through the level transition, which undoes the pause before the
// new scene loads, and are ignored while a transition is already running (`fading`),
// so two quick presses start one transition. Only restart advances the ad rotation.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class GameObject;
}  // namespace gr

namespace game {

class Timer;
class LevelChanger;
class SettingsController;

class PauseSceneManager : public gr::Component {
 public:
  gr::Handle<SettingsController> settingsController;  // found when it first runs
  gr::Handle<LevelChanger> levelChanger;              // found when it first runs
  gr::Handle<gr::GameObject> timeDisplay;             // its text label shows the paused time
  gr::Handle<Timer> timer;                            // found when it first runs

  static inline const std::string kTimePrefix = "Paused / Time: ";

  void ResumeOnClick();
  void OptionsOnClick();
  void RestartOnClick();
  void MainMenuOnClick();
  void BallSkinsOnClick();

 protected:
  void start() override;

 private:
  void ShowTime();
  void fadeTo(const std::string& sceneName);
};

}  // namespace game
