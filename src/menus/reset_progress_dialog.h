// reset_progress_dialog.h -- the options menu's "Reset progress" control: asks first,
// and only a confirmed reset clears the store through SettingsController.ResetPrefs.
//
// Invariant: nothing is cleared before the player confirms; after a reset the options
// on screen show the defaults the cleared store reads as.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class GameObject;
}

namespace game {

class ResetProgressDialog : public gr::Component {
 public:
  gr::Handle<gr::GameObject> dialog;  // the question, hidden until asked

  void Open();
  void Cancel();
  void Confirm();
};

}  // namespace game
