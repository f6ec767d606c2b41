// tipsand_info_menu.h -- the tips screen opened from the options menu.
//
// Invariant: closing it only unloads "Tips Menu", uncovering the options menu.
#pragma once

#include "platform/core/component.h"

namespace game {

class TipsandInfoMenu : public gr::Component {
 public:
  void BackOnClick();
};

}  // namespace game
