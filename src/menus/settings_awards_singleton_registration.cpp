// settings_awards_singleton_registration.cpp -- the settings controller, the awards
// screen and the keep-alive component, for scene files and calls by name (option
// sliders and buttons, animation events, scheduled calls).
#include "menus/awards_controller.h"
#include "menus/menus_components.h"
#include "menus/settings_controller.h"
#include "menus/singleton.h"
#include "menus/watch_replay_button.h"
#include "platform/core/reflection.h"

namespace game {

// Binds four menu components to the names by which scene files and calls by name reach them. Each
// registerComponent call names the type, then chains the fields a scene may fill and the methods
// that may be called. The strings are the contract with that data, so a C++ member can be renamed
// freely while its string stays the same.
void registerSettingsAwardsAndSingleton() {
  using S = SettingsController;
  // The controls, animator, joystick and jumpButton handles are left out because SetUpControls
  // finds them in the running level. The pause fields and balls come from the PauseControl base
  // but are registered here under the derived type.
  gr::registerComponent<S>("SettingsController")
      .field("isPaused", &S::isPaused)
      .field("pauseLock", &S::pauseLock)
      .field("randomize", &S::randomize)
      .field("fading", &S::fading)
      .field("startAds", &S::startAds)
      .field("balls", &S::balls)
      .method("OnGameStart", &S::OnGameStart)
      .method("InitializeVolume", &S::InitializeVolume)
      .method("SetMusicVolume", &S::SetMusicVolume)
      .method("SetSoundVolume", &S::SetSoundVolume)
      .method("SetUpControls", &S::SetUpControls)
      .method("SetControlsLocation", &S::SetControlsLocation)
      .method("ChangeControlDirection", &S::ChangeControlDirection)
      .method("FadeControls", &S::FadeControls)
      .method("UnFadeControls", &S::UnFadeControls)
      .method("Pause", &S::Pause)
      .method("UnPause", &S::UnPause)
      .method("DisableControls", &S::DisableControls)
      .method("EnableControls", &S::EnableControls)
      .method("ResetPrefs", &S::ResetPrefs)
      .method("AttachSkinOnStart", &S::AttachSkinOnStart)
      .method("ChangeSkinChoice", &S::ChangeSkinChoice);

  using A = AwardsController;
  // These fields are references and labels for the scene to wire up; CloseTutPopUps is the one
  // method callable by name.
  gr::registerComponent<A>("AwardsController")
      .field("medalImg", &A::medalImg)
      .field("goldGemImg", &A::goldGemImg)
      .field("newBallImg", &A::newBallImg)
      .field("goldStar", &A::goldStar)
      .field("silverStar", &A::silverStar)
      .field("bronzeStar", &A::bronzeStar)
      .field("currentLvlTimeText", &A::currentLvlTimeText)
      .field("currentLvlScoreText", &A::currentLvlScoreText)
      .field("currentLvlBonusText", &A::currentLvlBonusText)
      .field("currentLvlMedalText", &A::currentLvlMedalText)
      .field("highScoreText", &A::highScoreText)
      .method("CloseTutPopUps", &A::CloseTutPopUps);
  gr::registerComponent<WatchReplayButton>("WatchReplayButton")
      .method("WatchOnClick", &WatchReplayButton::WatchOnClick);

  // Nothing to fill or call: its work happens in awake and start, and its only data member is
  // static.
  gr::registerComponent<Singleton>("Singleton");
}

}  // namespace game
