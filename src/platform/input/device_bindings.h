// device_bindings.h -- which keys and pad buttons feed which virtual names.
//
// One table per kind of binding; the registry derives each device's feeds from the
// set of keys or pad buttons held, so two keys on one name (Escape and P) never
// release each other.
#pragma once

#include <span>

namespace gr::bindings {

struct KeyToAxis {
  const char* key;  // engine key name ("Left", "A"...) or pad button name
  const char* axis;
  float direction;  // +1 or -1
};

struct KeyToButton {
  const char* key;
  const char* button;
};

std::span<const KeyToAxis> keyboardAxes();
std::span<const KeyToButton> keyboardButtons();
std::span<const KeyToAxis> padDigitalAxes();  // the d-pad
std::span<const KeyToButton> padButtons();

inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kFire1 = "Fire1";

}  // namespace gr::bindings
