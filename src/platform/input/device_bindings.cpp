// device_bindings.cpp -- the desktop bindings: arrows/WASD, Space, Escape/P; pad
// left stick (in the registry), d-pad, A and Start.
#include "platform/input/device_bindings.h"

namespace gr::bindings {

namespace {

// Constant tables pair input names with registry names, plus a direction of 1 or -1 for axes, and
// four accessors hand them out as spans. Several inputs may share one target, as Escape and P do.
constexpr KeyToAxis kKeyboardAxes[] = {
    {"Right", kHorizontal, 1.0f}, {"D", kHorizontal, 1.0f}, {"Left", kHorizontal, -1.0f}, {"A", kHorizontal, -1.0f},
    {"Up", kVertical, 1.0f},      {"W", kVertical, 1.0f},   {"Down", kVertical, -1.0f},   {"S", kVertical, -1.0f},
};

constexpr KeyToButton kKeyboardButtons[] = {
    {"Space", kJump},
    {"Escape", kFire1},
    {"P", kFire1},
};

constexpr KeyToAxis kPadDigitalAxes[] = {
    {"DPadRight", kHorizontal, 1.0f},
    {"DPadLeft", kHorizontal, -1.0f},
    {"DPadUp", kVertical, 1.0f},
    {"DPadDown", kVertical, -1.0f},
};

constexpr KeyToButton kPadButtons[] = {
    {"A", kJump},
    {"Start", kFire1},
};

}  // namespace

// The span views a table of static lifetime, so it may be kept, and its length follows the table
// when rows are added.
std::span<const KeyToAxis> keyboardAxes() {
  return kKeyboardAxes;
}
std::span<const KeyToButton> keyboardButtons() {
  return kKeyboardButtons;
}
std::span<const KeyToAxis> padDigitalAxes() {
  return kPadDigitalAxes;
}
std::span<const KeyToButton> padButtons() {
  return kPadButtons;
}

}  // namespace gr::bindings
