// ui.cpp -- the selected object.
#include "platform/ui/ui.h"

#include "platform/core/game_object.h"

namespace gr {

namespace {
// Holds the one selection handle, created empty on first use and shared by the getter and the
// setter below.
Handle<GameObject>& selected() {
  static Handle<GameObject> h;
  return h;
}
}  // namespace

GameObject* UI::currentSelected() {
  return selected().get();
}
void UI::setCurrentSelected(GameObject* object) {
  selected() = Handle<GameObject>(object);
}

}  // namespace gr
