// bonus_leves_screen_controller.h -- the "Open Bonus Levels" notice that lies over the
// hard level menu while the hard levels are still closed.
//
// Invariant: closing the notice only unloads it; the hard level menu beneath keeps all
// its buttons unclickable.
#pragma once

#include "platform/core/component.h"

namespace game {

class BonusLevesScreenController : public gr::Component {
 public:
  void BackOnClick();
};

}  // namespace game
