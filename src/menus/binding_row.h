// binding_row.h -- one action on the controls page: its name, its two key slots and
// its pad-button slot, each a button whose label shows what the slot holds.
//
// Invariant: the row shows the engine's table as it is after every change; a slot
// waiting for a press says so. Choosing a slot goes to the page's controller.
#pragma once

#include <array>
#include <string>

#include "platform/core/action_bindings.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class Button;
class Text;
}  // namespace gr

namespace game {

class BindingRow : public gr::Component {
 public:
  std::string action;  // the engine's action id ("Vertical+", "Jump", "MenuBack"...)
  std::string label;   // what the player reads ("Roll up")
  // Children "Key 1", "Key 2" and "Pad"; a click on one chooses that slot. The
  // child "Name" shows `label`.
  std::array<gr::Handle<gr::Button>, gr::ActionBinding::kSlots> slots;

  // The slots' labels from the table; `waitingSlot` (-1: none) reads as a prompt.
  void Show(const gr::ActionBindings& table, int waitingSlot);
  // How an input reads on the page: "Space", "D-pad up", "-" for an empty slot.
  static std::string DisplayName(const std::string& input);

 protected:
  void awake() override;

 private:
  void choose(int slot);
  gr::Text* slotText(int slot) const;
};

}  // namespace game
