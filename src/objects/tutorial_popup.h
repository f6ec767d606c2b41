// tutorial_popup.h -- a trigger volume in a level that, when the ball first rolls into
// it, pauses the game and opens the tip scene over the level with the tip it names.
//
// Invariants: only the ball's own trigger collider (on the object tagged "Player")
// fires it; it fires once and then removes itself; in a level that already has a
// recorded score it removes itself at start and never shows. A locked pause still
// opens the tip and fades the controls, but game time keeps running.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class PauseControl;

class TutorialPopup : public gr::Component {
 public:
  std::string TutTipText;  // the tip's name in the tips table
  gr::Handle<PauseControl> settingsController;

 protected:
  void start() override;
  void onTriggerEnter(gr::Collider& other) override;
};

}  // namespace game
