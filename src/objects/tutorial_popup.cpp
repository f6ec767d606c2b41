// tutorial_popup.cpp -- arming, firing and opening the tip scene.
#include "objects/tutorial_popup.h"

#include "level/level_peers.h"
#include "platform/core/engine.h"
#include "platform/input/touch_input_bridge.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pause_control.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/tags.h"

namespace game {

// Shows a tip once by handing its name over through the preferences. start switches the pop-up off
// in a level already scored. Otherwise the first valid entry pauses the game, stores the name,
// loads the tip scene on top and destroys the pop-up.
void TutorialPopup::start() {
  settingsController = findPeer<PauseControl>(*this, "PauseControl (the settings controller)");
  const int level = engine().scenes().activeSceneIndex();
  // A level with no stored score reads as 0 and keeps its pop-up, as does a stored score of 0.
  if (preferencesOf(*this).getInt(PrefKeys::scoreKey(level), 0) > 0) gameObject().setActive(false);
}

void TutorialPopup::onTriggerEnter(gr::Collider& other) {
  // The player's solid collider enters as well; requiring a trigger collider keeps that contact
  // from firing the tip.
  if (!other.isTrigger || !other.gameObject().compareTag(Tags::PLAYER)) return;
  // Held stick or button presses must not carry on under the tip.
  for (gr::TouchInputBridge* bridge : engine().findObjectsOfType<gr::TouchInputBridge>()) bridge->stopAllRoutines();
  PauseControl& pause = need(settingsController, *this, "the PauseControl (the settings controller)");
  pause.FadeControls();
  pause.Pause();
  // The name must be stored before the scene is loaded, because TutorialPopupController reads it
  // from the preferences when it starts.
  preferencesOf(*this).setString(PrefKeys::TUT_TIP_TEXT, TutTipText);
  if (gr::Result r = engine().scenes().loadSceneAdditive(GlobalConstants::TUTORIAL_TIPS_MENU); !r)
    missingPeer(*this, "the tip scene: " + r.message());
  engine().destroy(gameObject());
}

}  // namespace game
