// chosen_skin_mark.h -- marks the skin button of the skin the player has chosen.
//
// Invariant: purely visual; the button's skin number is its index in the screen's
// BallSkinController.SkinButtons, and the mark reflects "Chosen Player Key" as it was
// when the screen opened (choosing a skin closes the screen).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class GameObject;
}

namespace game {

class ChosenSkinMark : public gr::Component {
 public:
  gr::Handle<gr::GameObject> mark;  // shown on the chosen skin's button only

 protected:
  void start() override;
};

}  // namespace game
