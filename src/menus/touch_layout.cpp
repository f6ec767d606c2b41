// touch_layout.cpp -- reading the touch layout and putting it on the controls.
#include "menus/touch_layout.h"

#include <algorithm>

#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/control_keys.h"

namespace game {

// Reads the player's touch settings into a plain value, then copies them onto the joystick and
// jump button. Numbers are clamped on reading, so a stored value out of range is brought to the
// nearest limit and applyTo needs no checks.
TouchLayout TouchLayout::stored(const gr::PrefsStore& prefs) {
  using K = ControlKeys;
  auto size = [&](const std::string& key) {
    return std::clamp(prefs.getFloat(key, K::CONTROL_SIZE_DEFAULT), K::CONTROL_SIZE_MIN, K::CONTROL_SIZE_MAX);
  };
  return TouchLayout{
      .floating = prefs.getInt(K::JOYSTICK_FLOATING, 0) == 1,
      .joystickSize = size(K::JOYSTICK_SIZE),
      .sensitivity = std::clamp(prefs.getFloat(K::JOYSTICK_SENSITIVITY, K::SENSITIVITY_DEFAULT), K::SENSITIVITY_MIN,
                                K::SENSITIVITY_MAX),
      .jumpButtonSize = size(K::JUMP_BUTTON_SIZE),
  };
}

// Sets all four values each time, so nothing from an earlier layout remains on the controls.
void TouchLayout::applyTo(gr::TouchJoystick& joystick, gr::TouchButton& jumpButton) const {
  joystick.floating = floating;
  joystick.sensitivity = sensitivity;
  joystick.setSizeScale(joystickSize);
  jumpButton.setSizeScale(jumpButtonSize);
}

}  // namespace game
