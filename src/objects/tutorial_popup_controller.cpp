// tutorial_popup_controller.cpp -- the tip's text and the resume button.
#include "objects/tutorial_popup_controller.h"

#include <vector>

#include "level/level_peers.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/pause_control.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/tutorial_tips.h"

namespace game {

// Fills the tip scene's label and later takes the player back to the level. start finds the pause
// control and calls SetTutTiptext, which looks up the stored tip name in the tips file.
// ResumeOnClick lifts the pause, brings the controls back and unloads the scene.
void TutorialPopupController::start() {
  settingsController = findPeer<PauseControl>(*this, "PauseControl (the settings controller)");
  SetTutTiptext();
}

void TutorialPopupController::SetTutTiptext() {
  gr::GameObject* label = tipText.get();
  // A missing label object and a label without a Text both end as null, so the single check below
  // covers both.
  gr::Text* text = label ? label->getComponent<gr::Text>() : nullptr;
  requireInScene(text != nullptr, *this, "needs tipText, an object with a Text");
  std::vector<TutorialTip> tips;
  const std::string file = engine().contentDir() + "/" + TutorialTips::kFile;
  if (gr::Result r = TutorialTips::load(file, tips); !r) missingPeer(*this, "the tips file: " + r.message());
  const std::string name = preferencesOf(*this).getString(PrefKeys::TUT_TIP_TEXT, "");
  // A name that is not in the table shows the fallback text instead of stopping the scene.
  text->setText(TutorialTips::textOf(tips, name).value_or(TutorialTips::kUnknownTip));
}

void TutorialPopupController::ResumeOnClick() {
  PauseControl& pause = need(settingsController, *this, "the PauseControl (the settings controller)");
  pause.UnPause();
  pause.UnFadeControls();
  // Unloading comes last because this controller belongs to the scene being unloaded.
  engine().scenes().unloadScene(GlobalConstants::TUTORIAL_TIPS_MENU);
}

}  // namespace game
