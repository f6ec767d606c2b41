// binding_row.cpp -- a row's slots and how inputs read.
#include "menus/binding_row.h"

#include <utility>

#include "menus/controls_menu_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "vocabulary/malformed_scene.h"

namespace game {

namespace {

// In slot order: the same index picks the child here, the handle in `slots` and the input in the
// action's own slots, so reordering one means reordering all.
const char* const kSlotChildren[gr::ActionBinding::kSlots] = {"Key 1", "Key 2", "Pad"};

// Only inputs whose own name reads badly need an entry; DisplayName shows others as they are.
constexpr std::pair<const char*, const char*> kReadableNames[] = {
    {"DPadUp", "D-pad up"},       {"DPadDown", "D-pad down"}, {"DPadLeft", "D-pad left"},
    {"DPadRight", "D-pad right"}, {"LeftShoulder", "LB"},     {"RightShoulder", "RB"},
    {"Return", "Enter"},          {"Escape", "Esc"},          {"Backspace", "Backspace"},
};

constexpr const char* kNameChild = "Name";
constexpr const char* kEmptySlot = "-";
constexpr const char* kWaitingPrompt = "Press...";

}  // namespace

void BindingRow::awake() {
  for (int s = 0; s < gr::ActionBinding::kSlots; ++s) {
    gr::Transform* child = transform().find(kSlotChildren[s]);
    // A missing child and a child without a Button both end as null, so one check reports either.
    gr::Button* button = child ? child->gameObject().getComponent<gr::Button>() : nullptr;
    requireInScene(button != nullptr, *this, std::string("needs a Button on its child \"") + kSlotChildren[s] + "\"");
    slots[static_cast<std::size_t>(s)] = gr::Handle<gr::Button>(button);
    // The listener holds a handle and not a bare `this`, so a press after the row is gone does
    // nothing. `s` is copied, which gives each button its own slot number.
    button->addListener([row = gr::Handle<BindingRow>(this), s] {
      if (BindingRow* r = row.get()) r->choose(s);
    });
  }
  // Unlike the slots, the name is optional: a row without this child or its Text still works.
  if (gr::Transform* name = transform().find(kNameChild))
    if (auto* text = name->gameObject().getComponent<gr::Text>()) text->setText(label);
}

// "DPadUp" reads "D-pad up", "F" stays "F", and an empty slot reads "-".
std::string BindingRow::DisplayName(const std::string& input) {
  if (input.empty()) return kEmptySlot;
  for (const auto& [name, readable] : kReadableNames)
    if (input == name) return readable;
  return input;
}

// Null when the button is gone or has no Text below it; Show then skips that slot.
gr::Text* BindingRow::slotText(int slot) const {
  gr::Button* b = slots[static_cast<std::size_t>(slot)].get();
  return b ? b->gameObject().getComponentInChildren<gr::Text>() : nullptr;
}

void BindingRow::Show(const gr::ActionBindings& table, int waitingSlot) {
  const auto index = table.indexOf(action);
  // Checked before `*index` is read, since an action the table does not know leaves it empty.
  requireInScene(index.has_value(), *this, "names no action of the bindings: \"" + action + "\"");
  const gr::ActionBinding& a = table.action(*index);
  // Rewrites every slot, so the prompt of an earlier wait disappears on the next call. With
  // waitingSlot 1 the "Key 2" button reads "Press..."; a number that matches no slot shows no
  // prompt.
  for (int s = 0; s < gr::ActionBinding::kSlots; ++s)
    if (gr::Text* t = slotText(s))
      t->setText(s == waitingSlot ? kWaitingPrompt : DisplayName(a.slots[static_cast<std::size_t>(s)]));
}

// The row changes no binding itself: it hands the page itself and the slot number. The page is
// looked up at each press, so awake does not depend on it.
void BindingRow::choose(int slot) {
  auto* page = getComponentInParent<ControlsMenuController>();
  requireInScene(page != nullptr, *this, "needs a ControlsMenuController above it");
  page->Choose(*this, slot);
}

}  // namespace game
