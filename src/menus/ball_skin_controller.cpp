// ball_skin_controller.cpp -- offering, unlocking and choosing ball skins.
#include "menus/ball_skin_controller.h"

#include "level/level_peers.h"
#include "menus/settings_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "services/ads.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"

namespace game {

namespace {

// Skin 0 is free from the first run on. The home scene still writes its key, but the
// screen does not wait for it, so clearing every key ("Reset progress") leaves it free.
bool unlocked(const gr::PrefsStore& prefs, int skin) {
  // Only the key's presence counts, not its value.
  return skin == 0 || prefs.hasKey(PrefKeys::skinUnlockKey(skin));
}

}  // namespace

void BallSkinController::awake() {
  settingsController = findPeer<SettingsController>(*this, "SettingsController");
}

void BallSkinController::start() {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  levelsCompleted = prefs.getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0) +
                    prefs.getInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, 0);
  // Whole division: 7 completed levels give 2, so skins 0, 1 and 2 are on offer.
  amountOfSkinsAvailable = levelsCompleted / kLevelsPerSkin;
  // Comes last because it compares each button with amountOfSkinsAvailable.
  SetButtons();
}

void BallSkinController::SetButtons() {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  for (std::size_t i = 0; i < SkinButtons.size(); ++i) {
    gr::Button& button = need(SkinButtons[i], *this, "every entry of its SkinButtons");
    // The cast keeps the comparison between signed numbers. A skin that is on offer but not
    // unlocked matches neither branch: its button stays as the scene has it, with the lock mark
    // on, and a press leads to the video.
    if (static_cast<int>(i) > amountOfSkinsAvailable) {
      button.setInteractable(false);
      if (gr::Text* label = button.getComponentInChildren<gr::Text>()) label->setEnabled(false);
    } else if (unlocked(prefs, static_cast<int>(i))) {
      gr::Transform* locked = button.transform().find("Background/Locked");
      requireInScene(locked != nullptr, *this,
                     "skin button \"" + button.gameObject().name() + "\" needs \"Background/Locked\"");
      locked->gameObject().setActive(false);
    }
  }
}

void BallSkinController::ChangeSkinOnClick(gr::Button& button) {
  // -1 stands for "not found" until the scan below matches the button by address; its place in
  // SkinButtons is the skin number.
  buttonNumber = -1;
  for (std::size_t i = 0; i < SkinButtons.size(); ++i)
    if (SkinButtons[i].get() == &button) buttonNumber = static_cast<int>(i);
  requireInScene(buttonNumber >= 0, *this, "\"" + button.gameObject().name() + "\" is not one of its SkinButtons");
  // A button that SetButtons switched off does nothing, even when this method is called directly.
  if (!button.interactable) return;
  if (unlocked(preferencesOf(*this), buttonNumber)) {
    need(settingsController, *this, "a SettingsController").ChangeSkinChoice(buttonNumber);
    engine().scenes().unloadScene(GlobalConstants::BALL_SKINS);
    return;
  }
  // Nothing is unlocked yet. buttonNumber keeps the pressed skin while the routine runs, and
  // UnlockSkin reads it afterwards.
  startRoutine(findPeer<Ads>(*this, "Ads")->ShowRewardVideoAd());
}

void BallSkinController::ChangeSkinOnClickSelected() {
  // This path has no argument, so the button is taken from the UI's current selection; with
  // nothing selected, or something that is not a button, the check below fails.
  gr::GameObject* pressed = gr::UI::currentSelected();
  gr::Button* button = pressed ? pressed->getComponent<gr::Button>() : nullptr;
  requireInScene(button != nullptr, *this, "ChangeSkinOnClick must be called by a skin button");
  ChangeSkinOnClick(*button);
}

void BallSkinController::BackOnClick() {
  engine().scenes().unloadScene(GlobalConstants::BALL_SKINS);
}

void BallSkinController::UnlockSkin() {
  // Writing the key is what makes unlocked() true for this skin from now on. It relies on
  // buttonNumber still being the skin that ChangeSkinOnClick set.
  preferencesOf(*this).setInt(PrefKeys::skinUnlockKey(buttonNumber), buttonNumber);
  need(settingsController, *this, "a SettingsController").ChangeSkinChoice(buttonNumber);
}

}  // namespace game
