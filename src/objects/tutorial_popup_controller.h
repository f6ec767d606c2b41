// tutorial_popup_controller.h -- the tip scene ("Tutorial Tips Menu") over the paused
// level: shows the text of the tip the last pop-up named, and resumes the game.
//
// Invariants: the text is the tips table's text for the stored name, matched exactly,
// or "Didn't find the right tut tip name"; resuming undoes the pop-up's pause and fade
// and closes the tip scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class PauseControl;

class TutorialPopupController : public gr::Component {
 public:
  gr::Handle<PauseControl> settingsController;
  gr::Handle<gr::GameObject> tipText;  // the object whose Text shows the tip

  void SetTutTiptext();
  void ResumeOnClick();

 protected:
  void start() override;
};

}  // namespace game
