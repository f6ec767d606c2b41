// action_bindings.cpp -- the default table, binding with swaps, text form, capture.
#include "platform/core/action_bindings.h"

#include <algorithm>

#include "platform/core/platform_event.h"

namespace gr {

namespace {

using G = BindingGroup;
using B = ActionBindings;

// Holds the table that turns a key or pad button into an action, and the edits made to it. A
// lookup walks the rows in table order and compares only slots of the asked device. Binding,
// resetting, copying and decoding write the slots and raise the version, by which caching readers
// notice a change. Capture is a separate small state: beginCapture arms it, offer stores one input
// and disarms it, takeCaptured hands that input out. It does not touch the table, so using the
// input takes a bind call.
ActionBinding row(const char* id, G group, const char* feed, float direction, const char* key1, const char* key2,
                  const char* pad) {
  return ActionBinding{.id = id, .group = group, .feed = feed, .direction = direction, .slots = {key1, key2, pad}};
}

std::vector<ActionBinding> defaultTable() {
  return {
      row(B::kRollUp, G::Play, "Vertical", 1.0f, "Up", "W", "DPadUp"),
      row(B::kRollDown, G::Play, "Vertical", -1.0f, "Down", "S", "DPadDown"),
      row(B::kRollLeft, G::Play, "Horizontal", -1.0f, "Left", "A", "DPadLeft"),
      row(B::kRollRight, G::Play, "Horizontal", 1.0f, "Right", "D", "DPadRight"),
      row(B::kJump, G::Play, "Jump", 0.0f, "Space", "", "A"),
      row(B::kPause, G::Play, "Fire1", 0.0f, "Escape", "P", "Start"),
      row(B::kMenuUp, G::Menu, "", 0.0f, "Up", "W", "DPadUp"),
      row(B::kMenuDown, G::Menu, "", 0.0f, "Down", "S", "DPadDown"),
      row(B::kMenuLeft, G::Menu, "", 0.0f, "Left", "A", "DPadLeft"),
      row(B::kMenuRight, G::Menu, "", 0.0f, "Right", "D", "DPadRight"),
      row(B::kMenuConfirm, G::Menu, "", 0.0f, "Return", "Space", "A"),
      row(B::kMenuBack, G::Menu, "", 0.0f, "Escape", "Backspace", "B"),
  };
}

constexpr char kSlotSeparator = ',';
constexpr char kDeviceSeparator = '|';

// The text form keeps its separators to itself.
bool bindable(const std::string& input) {
  return !input.empty() && input.find(kSlotSeparator) == std::string::npos &&
         input.find(kDeviceSeparator) == std::string::npos;
}

}  // namespace

bool ActionBinding::holds(BindingDevice device, const std::string& input) const {
  // Free slots hold "", so an empty input would otherwise match one of them, such as the second
  // key of Jump.
  if (input.empty()) return false;
  // The device must match too: "A" is a key of Horizontal- and also the pad button of Jump.
  for (int s = 0; s < kSlots; ++s)
    if (deviceOf(s) == device && slots[static_cast<std::size_t>(s)] == input) return true;
  return false;
}

ActionBindings::ActionBindings() : actions_(defaultTable()) {}

const ActionBindings& ActionBindings::defaults() {
  static const ActionBindings table;
  return table;
}

std::optional<std::size_t> ActionBindings::indexOf(const std::string& id) const {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].id == id) return i;
  return std::nullopt;
}

const ActionBinding* ActionBindings::actionFor(BindingGroup group, BindingDevice device,
                                               const std::string& input) const {
  for (const ActionBinding& a : actions_)
    if (a.group == group && a.holds(device, input)) return &a;
  return nullptr;
}

// Binding "S" to slot 0 of Vertical+ in the default table finds it in slot 1 of Vertical-. That
// slot receives "Up", slot 0 becomes "S", and the Swap reports Vertical- with otherNow "Up". A
// slot out of range or an unchanged input changes nothing; an index out of range throws from at().
ActionBindings::Swap ActionBindings::bind(std::size_t index, int slot, const std::string& input) {
  ActionBinding& target = actions_.at(index);
  if (slot < 0 || slot >= ActionBinding::kSlots) return {};
  const BindingDevice device = ActionBinding::deviceOf(slot);
  std::string& mine = target.slots[static_cast<std::size_t>(slot)];
  if (mine == input) return {};
  Swap swap;
  // An empty input clears the slot and skips the search, or it would trade places with unrelated
  // empty slots.
  for (std::size_t a = 0; a < actions_.size() && !input.empty(); ++a) {
    if (actions_[a].group != target.group) continue;
    for (int s = 0; s < ActionBinding::kSlots; ++s) {
      std::string& other = actions_[a].slots[static_cast<std::size_t>(s)];
      // The action's own other key slot counts too: binding "W" to slot 0 of Vertical+ turns Up,W
      // into W,Up.
      if ((a == index && s == slot) || ActionBinding::deviceOf(s) != device || other != input) continue;
      other = mine;
      swap = Swap{.swapped = true, .otherAction = a, .otherSlot = s, .otherNow = other};
    }
  }
  mine = input;
  ++version_;
  return swap;
}

void ActionBindings::resetToDefaults() {
  actions_ = defaultTable();
  ++version_;
}

void ActionBindings::assignSlots(const ActionBindings& other) {
  actions_ = other.actions_;
  ++version_;
}

bool ActionBindings::operator==(const ActionBindings& other) const {
  if (actions_.size() != other.actions_.size()) return false;
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].slots != other.actions_[i].slots) return false;
  return true;
}

std::string ActionBindings::encode(std::size_t index) const {
  const auto& s = actions_.at(index).slots;
  std::string text;
  for (int k = 0; k < ActionBinding::kKeySlots; ++k) {
    if (k) text += kSlotSeparator;
    text += s[static_cast<std::size_t>(k)];
  }
  return text + kDeviceSeparator + s[ActionBinding::kPadSlot];
}

bool ActionBindings::decode(std::size_t index, const std::string& text) {
  std::array<std::string, ActionBinding::kSlots> slots;
  std::size_t slot = 0;
  for (char c : text) {
    // For "Up,W|DPadUp" the comma moves from slot 0 to 1 and the bar from 1 to 2. A second comma,
    // or a bar before the comma, fits neither test and is refused below.
    const bool slotEnd = c == kSlotSeparator && slot + 1 < ActionBinding::kKeySlots;
    const bool keysEnd = c == kDeviceSeparator && slot + 1 == ActionBinding::kKeySlots;
    if (slotEnd || keysEnd) {
      ++slot;
      continue;
    }
    if (c == kSlotSeparator || c == kDeviceSeparator) return false;
    slots[slot] += c;
  }
  // Both separators must have been seen: "Up,W" ends at slot 1 and fails. The slots are collected
  // locally and stored only after this check, so a refused text changes nothing.
  if (slot != ActionBinding::kPadSlot || index >= actions_.size()) return false;
  actions_[index].slots = std::move(slots);
  ++version_;
  return true;
}

bool ActionBindings::offer(const PlatformEvent& e) {
  if (!capturing_) return false;
  using K = PlatformEvent::Kind;
  if (e.kind == K::KeyDown && !e.repeat && bindable(e.key)) {
    captured_ = Captured{.device = BindingDevice::Keyboard, .input = e.key};
  } else if (e.kind == K::PadButtonDown && bindable(e.button)) {
    captured_ = Captured{.device = BindingDevice::Pad, .input = e.button};
  } else {
    // Other events, including a pad button the text form cannot hold, return false and go on to
    // the subsystems while the capture stays armed.
    return e.kind == K::KeyDown;  // a repeat or a key the text form cannot hold: still waiting
  }
  capturing_ = false;
  return true;
}

std::optional<ActionBindings::Captured> ActionBindings::takeCaptured() {
  std::optional<Captured> c = std::move(captured_);
  // Moving from an optional leaves it engaged, so the reset is what makes the input come out only
  // once.
  captured_.reset();
  return c;
}

}  // namespace gr
