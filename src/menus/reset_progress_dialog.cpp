// reset_progress_dialog.cpp -- asking before clearing all progress.
#include "menus/reset_progress_dialog.h"

#include "level/level_peers.h"
#include "menus/options_scene_controller.h"
#include "menus/settings_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace game {

// Shows and hides the question object; confirming clears the store through the settings controller
// before the question is hidden again.
void ResetProgressDialog::Open() {
  gr::GameObject& d = need(dialog, *this, "its dialog");
  d.setActive(true);
  // The Animator is optional: without one the question appears with no entrance clip.
  if (auto* pop = d.getComponent<gr::Animator>()) pop->play("Enter");
}

void ResetProgressDialog::Cancel() {
  need(dialog, *this, "its dialog").setActive(false);
}

void ResetProgressDialog::Confirm() {
  // The store is cleared first, so the options screen, when one is open, reads the defaults.
  findPeer<SettingsController>(*this, "SettingsController")->ResetPrefs();
  if (OptionsSceneController* options = engine().findObjectOfType<OptionsSceneController>())
    options->ShowStoredSettings();
  Cancel();
}

}  // namespace game
