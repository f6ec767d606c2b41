// settings_controller.cpp -- volumes, on-screen controls, pause, ball skins.
#include "menus/settings_controller.h"

#include <cmath>

#include "level/ball.h"
#include "menus/touch_layout.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/engine.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/tags.h"

namespace game {
namespace {

using C = GlobalConstants;

// Keeps the mixer, the on-screen controls, the pause state and the ball skin in step with the
// preferences store. The home scene calls OnGameStart, which applies the stored volumes and skin;
// a level calls SetUpControls, which finds the controls, then their joystick and button, then
// places them. Fading and side changes rely on the handles found there, so SetUpControls has to
// come first. The child numbers below are positions under the controls object, so reordering its
// children in the scene breaks the lookup.
constexpr int kJumpButtonChild = 1;
constexpr int kJoystickChild = 2;
constexpr int kJoystickOnTheRight = 1;  // "ControlDirection"

}  // namespace

// Full volume 1.0 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB; a volume of 0 gives minus
// infinity.
float SettingsController::ToDecibels(float volume) {
  return 20.0f * std::log10(volume);
}

void SettingsController::awake() {
  audioMixer = engine().subsystem<gr::AudioEngine>();
}

void SettingsController::OnGameStart() {
  InitializeVolume();
  AttachSkinOnStart();
}

// Without an audio engine (tests of game rules) there is no mixer to set; the keys
// still change.
void SettingsController::InitializeVolume() {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  const float music = prefs.getFloat(C::MUSIC_VOLUME_KEY, PrefKeys::MUSIC_VOLUME_DEFAULT);
  if (audioMixer) audioMixer->setParameter(C::MUSIC_VOLUME, ToDecibels(music));
  const float sound = prefs.getFloat(C::SOUND_VOLUME_KEY, PrefKeys::SOUND_VOLUME_DEFAULT);
  if (audioMixer) audioMixer->setParameter(C::SOUND_VOLUME, ToDecibels(sound));
}

void SettingsController::SetMusicVolume(float volume) {
  if (audioMixer) audioMixer->setParameter(C::MUSIC_VOLUME, ToDecibels(volume));
  // The store keeps the linear factor, not decibels, because InitializeVolume converts it again
  // when it reads it back.
  preferencesOf(*this).setFloat(C::MUSIC_VOLUME_KEY, volume);
}

void SettingsController::SetSoundVolume(float volume) {
  if (audioMixer) audioMixer->setParameter(C::SOUND_VOLUME, ToDecibels(volume));
  preferencesOf(*this).setFloat(C::SOUND_VOLUME_KEY, volume);
}

void SettingsController::SetUpControls() {
  gr::GameObject* group = engine().findWithTag(Tags::CONTROLS);
  requireInScene(group != nullptr, *this, "needs the on-screen controls (an object tagged \"Controls\")");
  controls = gr::Handle<gr::GameObject>(group);
  animator = gr::Handle<gr::Animator>(group->getComponent<gr::Animator>());
  // Pause sets timeScale to 0, so on scaled time the controls could not fade while the game is
  // paused.
  controlsAnimator().setUpdateMode(gr::AnimatorUpdateMode::UnscaledTime);
  SetControlsLocation();
}

void SettingsController::SetControlsLocation() {
  gr::GameObject* group = controls.get();
  // Checking for the higher of the two child numbers covers both lookups below.
  requireInScene(group && group->transform().childCount() > kJoystickChild, *this,
                 "needs the controls' jump button on child 1 and joystick on child 2");
  jumpButton = gr::Handle<gr::TouchButton>(
      group->transform().child(kJumpButtonChild)->gameObject().getComponent<gr::TouchButton>());
  joystick = gr::Handle<gr::TouchJoystick>(
      group->transform().child(kJoystickChild)->gameObject().getComponent<gr::TouchJoystick>());
  requireInScene(jumpButton && joystick, *this,
                 "needs a TouchButton on child 1 and a TouchJoystick on child 2 of the controls");
  ChangeControlDirection();
}

void SettingsController::ChangeControlDirection() {
  if (!engine().findObjectOfType<Ball>()) return;  // outside a level: the next ball applies the key
  requireInScene(jumpButton && joystick, *this, "changes the controls' side before SetUpControls found them");
  if (preferencesOf(*this).getInt(C::CONTROL_DIRECTION, 0) == kJoystickOnTheRight) {
    joystick->AlignRightBottom();
    jumpButton->AlignLeftBottom();
  } else {
    joystick->AlignLeftBottom();
    jumpButton->AlignRightBottom();
  }
  // Runs after either alignment, so each side change also applies the stored sizes, sensitivity
  // and floating mode.
  TouchLayout::stored(preferencesOf(*this)).applyTo(*joystick, *jumpButton);
}

gr::Animator& SettingsController::controlsAnimator() {
  requireInScene(static_cast<bool>(animator), *this, "needs an Animator on the on-screen controls");
  return *animator;
}

void SettingsController::FadeControls() {
  controlsAnimator().setBool("FadeController", true);
}

void SettingsController::UnFadeControls() {
  controlsAnimator().setBool("FadeController", false);
}

void SettingsController::Pause() {
  // The lock can be held without a pause. Pause then does nothing, and since isPaused stays false,
  // a following UnPause leaves both the lock and the time scale alone.
  if (pauseLock) return;
  pauseLock = true;
  engine().time().timeScale = 0.0f;
  isPaused = true;
}

void SettingsController::UnPause() {
  if (!isPaused) return;
  pauseLock = false;
  // Time returns to full speed, not to whatever scale was set before the pause.
  engine().time().timeScale = 1.0f;
  isPaused = false;
}

void SettingsController::DisableControls() {
  // Before SetUpControls has found the controls the handle is empty, and the call has no effect.
  if (gr::GameObject* group = controls.get()) group->setActive(false);
}

void SettingsController::EnableControls() {
  if (gr::GameObject* group = controls.get()) group->setActive(true);
}

void SettingsController::ResetPrefs() {
  preferencesOf(*this).deleteAll();
  // The mixer and the input bindings were set from the old values, so both are loaded again once
  // the store is empty.
  InitializeVolume();
  loadStoredBindings(engine(), preferencesOf(*this));
}

gr::Routine SettingsController::UnLoadSceneAfterAnimation(gr::Handle<gr::Animator> animation, std::string animName,
                                                          std::string /*levelName*/) {
  // Without an animator there is no clip to wait for, and the scene is unloaded at once.
  if (gr::Animator* a = animation.get()) {
    a->play(animName);
    co_await gr::waitSeconds(a->clipLength(animName) * a->clipSpeed(animName));
  }
  engine().scenes().unloadScene(C::PAUSE_MENU);
}

void SettingsController::AttachSkinOnStart() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  // Written on every call, so the key for skin 0 exists again after ResetPrefs has emptied the
  // store.
  prefs.setInt(PrefKeys::skinUnlockKey(0), 0);
  attachSkin(prefs.getInt(C::CHOSEN_PLAYER_KEY, 0));
}

void SettingsController::ChangeSkinChoice(int buttonNumber) {
  attachSkin(buttonNumber);
  // The number is stored as given; the fallback to skin 0 inside attachSkin does not reach the
  // store, so it is applied again at each later attach.
  preferencesOf(*this).setInt(C::CHOSEN_PLAYER_KEY, buttonNumber);
  engine().scenes().unloadScene(C::BALL_SKINS);
}

// The new skin replaces the current one (tag "Skin") under its holder, or goes on the
// ball (tag "Player") when there is none yet. A stored choice outside the list (the
// store was edited by hand) falls back to skin 0.
void SettingsController::attachSkin(int skin) {
  requireInScene(!balls.empty(), *this, "needs the ball skin templates in \"balls\"");
  if (skin < 0 || static_cast<std::size_t>(skin) >= balls.size()) skin = 0;
  gr::Transform* holder = nullptr;
  if (gr::GameObject* current = engine().findWithTag(Tags::SKIN)) {
    // The holder is read before the old skin is destroyed, since it is reached only through that
    // skin.
    holder = current->transform().parent();
    engine().destroy(*current);
  } else if (gr::GameObject* player = engine().findWithTag(Tags::PLAYER)) {
    holder = &player->transform();
  }
  requireInScene(holder != nullptr, *this,
                 "needs an object tagged \"Player\" (or a skin's holder) to attach the skin to");
  engine().instantiate(balls[static_cast<std::size_t>(skin)], holder->position(), gr::Quat(1.0f, 0.0f, 0.0f, 0.0f),
                       holder);
}

}  // namespace game
