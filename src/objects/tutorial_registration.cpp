// tutorial_registration.cpp -- the tutorial pop-ups and the tip scene's controller for
// scene files and button handlers.
#include "objects/objects_components.h"
#include "objects/tutorial_popup.h"
#include "objects/tutorial_popup_controller.h"
#include "platform/core/reflection.h"

namespace game {

void registerTutorialPopups() {
  gr::registerComponent<TutorialPopup>("TutorialPopup").field("TutTipText", &TutorialPopup::TutTipText);
  gr::registerComponent<TutorialPopupController>("TutorialPopupController")
      .field("tipText", &TutorialPopupController::tipText)
      .method("SetTutTiptext", &TutorialPopupController::SetTutTiptext)
      .method("ResumeOnClick", &TutorialPopupController::ResumeOnClick);
}

}  // namespace game
