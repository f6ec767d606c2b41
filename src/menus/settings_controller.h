// settings_controller.h -- the one settings, controls and pause component: applies
// the stored volumes to the mixer, places the on-screen joystick and jump button on
// the chosen side, fades the controls, owns the pause state, and attaches ball skins.
//
// Invariants: exactly one SettingsController is open (everybody finds it by type). The
// pause state and the input lock keep the rules of PauseControl, the narrow face that
// the level's pieces see. Volumes reach the mixer in decibels, 20 * log10 of the
// stored linear factor.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template_ref.h"
#include "vocabulary/pause_control.h"

namespace gr {
class AudioEngine;
class Animator;
class GameObject;
class TouchJoystick;
class TouchButton;
}  // namespace gr

namespace game {

class SettingsController : public PauseControl {
 public:
  gr::AudioEngine* audioMixer = nullptr;  // the engine's mixer, taken when created
  gr::Handle<gr::GameObject> controls;    // the level's on-screen controls (tag "Controls")
  gr::Handle<gr::Animator> animator;      // on `controls`; bool "FadeController"
  // isPaused, pauseLock, fading and balls: see PauseControl.
  bool randomize = false;  // no behaviour reads it
  bool startAds = false;   // no behaviour reads it
  gr::Handle<gr::TouchJoystick> joystick;
  gr::Handle<gr::TouchButton> jumpButton;

  // Volumes are linear factors, as the options menu's sliders give them (defaults in
  // pref_keys.h). What a linear factor is at the mixer:
  static float ToDecibels(float volume);

  void OnGameStart();
  void InitializeVolume();
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void SetUpControls() override;
  void SetControlsLocation();
  void ChangeControlDirection();
  void FadeControls() override;
  void UnFadeControls() override;
  void Pause() override;
  void UnPause() override;
  void DisableControls();
  void EnableControls();
  void ResetPrefs();
  // Plays the clip `animName` on `animation`, waits its length times its speed in game
  // time, then unloads "Pause Menu"; `levelName` is not used.
  gr::Routine UnLoadSceneAfterAnimation(gr::Handle<gr::Animator> animation, std::string animName,
                                        std::string levelName);

  // Ball skins: attach the stored choice when the home scene starts; attach, store
  // and close the skin screen when the player picks one.
  void AttachSkinOnStart();
  void ChangeSkinChoice(int buttonNumber);

 protected:
  void awake() override;

 private:
  void attachSkin(int skin);
  gr::Animator& controlsAnimator();
};

}  // namespace game
