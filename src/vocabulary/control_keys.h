// control_keys.h -- the stored settings of the player's own controls: rebound keys
// and pad buttons, the touch layout, and the helper mode, with their read defaults.
//
// Invariant: every key here is spelled once. With none of them stored the game plays
// exactly as it always has: default bindings, a fixed joystick of the authored size
// and travel, the authored jump button, full speed, no helper.
#pragma once

#include <span>
#include <string>

namespace gr {
class Engine;
class PrefsStore;
}  // namespace gr

namespace game {

struct ControlKeys {
  ControlKeys() = delete;

  // One string per bindable action: its slots in the bindings' text form.
  struct BindingKey {
    const char* action;  // the engine's action id
    const char* key;     // the store key
  };
  static std::span<const BindingKey> bindingKeys();

  // Touch layout (floats are factors on the authored control; 1 = as authored).
  static inline const std::string JOYSTICK_FLOATING = "JoystickFloating";  // int: 1 floating, else fixed
  static inline const std::string JOYSTICK_SIZE = "JoystickSize";
  static inline const std::string JOYSTICK_SENSITIVITY = "JoystickSensitivity";
  static inline const std::string JUMP_BUTTON_SIZE = "JumpButtonSize";
  static constexpr float CONTROL_SIZE_DEFAULT = 1.0f;
  static constexpr float CONTROL_SIZE_MIN = 0.7f;
  static constexpr float CONTROL_SIZE_MAX = 1.4f;
  static constexpr float SENSITIVITY_DEFAULT = 1.0f;
  static constexpr float SENSITIVITY_MIN = 0.5f;
  static constexpr float SENSITIVITY_MAX = 2.0f;

  // The controls page, opened over the options menu.
  static inline const std::string CONTROLS_MENU = "Controls Menu";

  // Helper mode: int 1 on, else off.
  static inline const std::string HELPER_MODE = "HelperMode";
  static constexpr float HELPER_SPEED = 0.75f;  // the pace of a helped game
};

// The stored bindings into the engine's table: defaults first, then every stored
// action whose text reads back (a damaged entry keeps that action's defaults).
void loadStoredBindings(gr::Engine& engine, const gr::PrefsStore& prefs);
// The engine's table into the store, one key per action.
void storeBindings(const gr::Engine& engine, gr::PrefsStore& prefs);

bool helperModeOn(const gr::PrefsStore& prefs);

}  // namespace game
