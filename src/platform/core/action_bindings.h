// action_bindings.h -- which keys and pad buttons drive which action: the rolling
// directions, the named buttons of the input registry, and the menu moves of the
// key focus. Players may change them; the registry and the key focus read them live.
//
// Every action has two key slots and one pad-button slot ("" = empty). Actions form
// two groups, play and menu; within a group one key or pad button drives at most one
// action, so binding an input that another slot of the group holds swaps the two
// slots (the other slot gets what this one had): nothing is ever silently lost.
// The same key may serve one play and one menu action (arrows roll and move the
// focus). The pad's left stick is analogue and not part of this table.
//
// A capture waits for the next key or pad button: the engine offers it every
// key-down and pad-button-down before anything else sees the event, and the event
// goes no further.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gr {

struct PlatformEvent;

enum class BindingDevice { Keyboard, Pad };
enum class BindingGroup { Play, Menu };

struct ActionBinding {
  static constexpr int kKeySlots = 2;
  static constexpr int kSlots = kKeySlots + 1;  // the last slot is the pad button
  static constexpr int kPadSlot = kKeySlots;

  std::string id;  // stable name: "Vertical+", "Jump", "MenuBack"...
  BindingGroup group = BindingGroup::Play;
  std::string feed;        // the registry name it feeds; "" for menu actions
  float direction = 0.0f;  // +1 / -1 for an axis feed, 0 for a button
  std::array<std::string, kSlots> slots;

  static BindingDevice deviceOf(int slot) { return slot == kPadSlot ? BindingDevice::Pad : BindingDevice::Keyboard; }
  bool holds(BindingDevice device, const std::string& input) const;
};

class ActionBindings {
 public:
  // The ids of the actions, in the table's order.
  static constexpr const char* kRollUp = "Vertical+";
  static constexpr const char* kRollDown = "Vertical-";
  static constexpr const char* kRollLeft = "Horizontal-";
  static constexpr const char* kRollRight = "Horizontal+";
  static constexpr const char* kJump = "Jump";
  static constexpr const char* kPause = "Fire1";
  static constexpr const char* kMenuUp = "MenuUp";
  static constexpr const char* kMenuDown = "MenuDown";
  static constexpr const char* kMenuLeft = "MenuLeft";
  static constexpr const char* kMenuRight = "MenuRight";
  static constexpr const char* kMenuConfirm = "MenuConfirm";
  static constexpr const char* kMenuBack = "MenuBack";

  ActionBindings();  // the defaults
  static const ActionBindings& defaults();

  const std::vector<ActionBinding>& actions() const { return actions_; }
  std::optional<std::size_t> indexOf(const std::string& id) const;
  const ActionBinding& action(std::size_t index) const { return actions_.at(index); }
  // The action of `group` that `input` of `device` drives; null: none.
  const ActionBinding* actionFor(BindingGroup group, BindingDevice device, const std::string& input) const;

  // What a bind changed besides its own slot.
  struct Swap {
    bool swapped = false;
    std::size_t otherAction = 0;
    int otherSlot = 0;
    std::string otherNow;  // what the other slot holds now ("" when it is empty now)
  };
  // Puts `input` into `slot` of action `index` (keys in key slots, pad buttons in
  // the pad slot); a slot of the same group and device that held it gets this
  // slot's old input.
  Swap bind(std::size_t index, int slot, const std::string& input);
  void resetToDefaults();
  // Takes the other table's slots (a capture in progress goes on).
  void assignSlots(const ActionBindings& other);
  bool operator==(const ActionBindings& other) const;

  // One action's slots as text, "Up,W|DPadUp" (empty slots stay empty); decode
  // refuses text of another shape and leaves the action as it was.
  std::string encode(std::size_t index) const;
  bool decode(std::size_t index, const std::string& text);

  // Raised by every change, so readers that cache what the table says can tell.
  std::uint64_t version() const { return version_; }

  // --- capture ---------------------------------------------------------------
  struct Captured {
    BindingDevice device;
    std::string input;
  };
  void beginCapture() { capturing_ = true, captured_.reset(); }
  void cancelCapture() { capturing_ = false, captured_.reset(); }
  bool capturing() const { return capturing_; }
  // Taken by the engine before anything else sees it: true when the event was
  // the key or pad button a capture waited for.
  bool offer(const PlatformEvent& event);
  // The captured input, once (the capture is over then).
  std::optional<Captured> takeCaptured();

 private:
  std::vector<ActionBinding> actions_;
  std::uint64_t version_ = 0;
  bool capturing_ = false;
  std::optional<Captured> captured_;
};

}  // namespace gr
