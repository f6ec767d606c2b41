// options_scene_controller.cpp -- volumes, controls side, tips and back.
#include "menus/options_scene_controller.h"

#include "level/ball.h"
#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "menus/ghost_toggle.h"
#include "menus/helper_toggle.h"
#include "menus/settings_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"

namespace game {

namespace {

// Shows the stored volumes and controls side, and passes each change on to the settings
// controller. Awake resolves the buttons, images and peer and places the sliders; start then marks
// the stored side, which needs the images awake found. The same two display steps run again when
// the stored settings must be shown afresh. The side is kept in the store as 1 for right and 0 for
// left, while the volumes are handed on without being stored here.
constexpr int kControlsRight = 1;
constexpr int kControlsLeft = 0;

}  // namespace

// The slider handlers need the settings controller, so it is looked up before the sliders are
// touched.
void OptionsSceneController::awake() {
  SetUpButtons();
  settingsController = findPeer<SettingsController>(*this, "SettingsController");
  SetSliders();
}

void OptionsSceneController::SetUpButtons() {
  gr::GameObject& left = need(leftControls, *this, "its leftControls");
  gr::GameObject& right = need(rightControls, *this, "its rightControls");
  leftButton = gr::Handle<gr::Button>(left.getComponent<gr::Button>());
  leftImage = gr::Handle<gr::Image>(left.getComponent<gr::Image>());
  rightButton = gr::Handle<gr::Button>(right.getComponent<gr::Button>());
  rightImage = gr::Handle<gr::Image>(right.getComponent<gr::Image>());
  // Checked once for all four, so a button without its picture is reported when the menu is
  // created and not at the first press.
  requireInScene(leftButton && leftImage && rightButton && rightImage, *this,
                 "leftControls and rightControls each need a Button and an Image");
}

// Opening the menu shows the stored volumes; it must not write them back.
void OptionsSceneController::SetSliders() {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  // setValueWithoutNotify keeps the change handler from running, which would otherwise send the
  // stored volume back through the settings controller. A store without the key shows the default
  // volume.
  need(musicSlider, *this, "its musicSlider")
      .setValueWithoutNotify(prefs.getFloat(GlobalConstants::MUSIC_VOLUME_KEY, PrefKeys::MUSIC_VOLUME_DEFAULT));
  need(soundSlider, *this, "its soundSlider")
      .setValueWithoutNotify(prefs.getFloat(GlobalConstants::SOUND_VOLUME_KEY, PrefKeys::SOUND_VOLUME_DEFAULT));
}

void OptionsSceneController::start() {
  markStoredSide();
}

void OptionsSceneController::markStoredSide() {
  // Only a stored 1 marks the right side; a missing key, or any other value, marks the left.
  markSide(preferencesOf(*this).getInt(GlobalConstants::CONTROL_DIRECTION, 0) == kControlsRight);
}

// Rereads everything from the store, including the helper and ghost toggles below this object,
// which each refresh themselves.
void OptionsSceneController::ShowStoredSettings() {
  SetSliders();
  markStoredSide();
  for (HelperToggle* helper : gameObject().getComponentsInChildren<HelperToggle>(true)) helper->ShowStored();
  for (GhostToggle* ghost : gameObject().getComponentsInChildren<GhostToggle>(true)) ghost->ShowStored();
}

void OptionsSceneController::ControlsClick() {
  loadOverlayScene(*this, ControlKeys::CONTROLS_MENU);
}

// Sets both pictures on every call, so exactly one side carries the active picture whichever was
// chosen before.
void OptionsSceneController::markSide(bool right) {
  gr::Image& chosen = need(right ? rightImage : leftImage, *this, "its controls images");
  gr::Image& other = need(right ? leftImage : rightImage, *this, "its controls images");
  chosen.sprite = activeImage;
  other.sprite = deactiveImage;
}

void OptionsSceneController::ChangeMusicVolume(float volume) {
  need(settingsController, *this, "a SettingsController").SetMusicVolume(volume);
}

void OptionsSceneController::ChangeSoundVolume(float volume) {
  need(settingsController, *this, "a SettingsController").SetSoundVolume(volume);
}

void OptionsSceneController::LeftControls() {
  // The side is stored first because ChangeControlDirection takes no argument that would tell it
  // the new choice.
  preferencesOf(*this).setInt(GlobalConstants::CONTROL_DIRECTION, kControlsLeft);
  need(settingsController, *this, "a SettingsController").ChangeControlDirection();
  markSide(false);
}

void OptionsSceneController::RightControls() {
  preferencesOf(*this).setInt(GlobalConstants::CONTROL_DIRECTION, kControlsRight);
  need(settingsController, *this, "a SettingsController").ChangeControlDirection();
  markSide(true);
}

void OptionsSceneController::TipsClick() {
  loadOverlayScene(*this, GlobalConstants::TIPS_MENU);
}

void OptionsSceneController::BackOnClick() {
  // Saving happens on the way out, so the choices made in this menu are written together.
  preferencesOf(*this).save();
  // Without a Ball no level is running and the main menu, unloaded when options opened, must be
  // loaded again. With a Ball, only this overlay is removed and whatever lies beneath shows again.
  if (!engine().findObjectOfType<Ball>()) loadOverlayScene(*this, GlobalConstants::MAIN_MENU);
  engine().scenes().unloadScene(GlobalConstants::OPTIONS_MENU);
}

}  // namespace game
