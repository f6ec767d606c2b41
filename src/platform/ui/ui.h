// ui.h -- process-wide UI state that button handlers read.
//
// `currentSelected()` is the object of the button (or slider) that was pressed last,
// set just before its handlers run, so a handler shared by many buttons knows which
// one called it (its name picks the level to load). It reads null once that object is
// destroyed.
#pragma once

#include "platform/core/handle.h"

namespace gr {

class GameObject;

class UI {
 public:
  static GameObject* currentSelected();
  static void setCurrentSelected(GameObject* object);
};

}  // namespace gr
