// touch_layout.h -- the player's touch layout applied to a level's on-screen
// joystick and jump button: fixed or floating joystick, its size and sensitivity,
// and the jump button's size.
//
// Invariant: with nothing stored the controls stay exactly as the level authored
// them; stored values outside the offered ranges are brought inside them.
#pragma once

namespace gr {
class PrefsStore;
class TouchButton;
class TouchJoystick;
}  // namespace gr

namespace game {

struct TouchLayout {
  bool floating = false;
  float joystickSize = 1.0f;
  float sensitivity = 1.0f;
  float jumpButtonSize = 1.0f;

  static TouchLayout stored(const gr::PrefsStore& prefs);
  void applyTo(gr::TouchJoystick& joystick, gr::TouchButton& jumpButton) const;
};

}  // namespace game
