// credits_controller.h -- leaves the credits for the home scene once they are over.
//
// Invariant: the half-second pause before leaving counts real time, so the credits
// end even while the game's time scale is 0.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace game {

class CreditsController : public gr::Component {
 public:
  gr::Routine StartOver();
  // What the credits scene calls by name ("StartOver": an animation event at the end
  // of the roll, or the skip button): starts the routine on this component, once.
  void BeginStartOver();

  static constexpr double kLeaveDelay = 0.5;  // real seconds

 private:
  bool leaving_ = false;  // the skip button and the end of the roll both ask to leave
};

}  // namespace game
