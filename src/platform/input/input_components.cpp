// input_components.cpp -- the input folder's registrations.
#include "platform/input/input_components.h"

#include "platform/core/reflection.h"
#include "platform/input/input_registry.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input_bridge.h"
#include "platform/input/touch_joystick.h"

namespace gr {

// Registration ties each control type, and the fields and methods listed for it, to text names;
// the input subsystem is built apart from that. The names are literals, so renaming a C++ member
// leaves its registered name as it was.
void registerInputComponents() {
  registerComponent<TouchInputBridge>("TouchInputBridge");
  registerComponent<TouchJoystick>("TouchJoystick")
      .field("horizontalAxis", &TouchJoystick::horizontalAxis)
      .field("verticalAxis", &TouchJoystick::verticalAxis)
      .field("axes", &TouchJoystick::axes)
      .field("movementRange", &TouchJoystick::movementRange)
      .field("deadZone", &TouchJoystick::deadZone)
      .field("knobSize", &TouchJoystick::knobSize)
      .field("baseColor", &TouchJoystick::baseColor)
      .field("ringColor", &TouchJoystick::ringColor)
      .field("knobColor", &TouchJoystick::knobColor)
      .field<bool>("raycastTarget", &TouchJoystick::raycastTarget)
      .method("AlignLeftBottom", &TouchJoystick::AlignLeftBottom)
      .method("AlignRightBottom", &TouchJoystick::AlignRightBottom);
  // TouchButton inherits color and raycastTarget rather than declaring them, so their member
  // pointers have a base class's type; their value type is given explicitly.
  registerComponent<TouchButton>("TouchButton")
      .field("buttonName", &TouchButton::buttonName)
      .field<Color>("color", &TouchButton::color)
      .field("icon", &TouchButton::icon)
      .field("iconColor", &TouchButton::iconColor)
      .field("iconSize", &TouchButton::iconSize)
      .field("pressedTint", &TouchButton::pressedTint)
      .field("shadow", &TouchButton::shadow)
      .field<bool>("raycastTarget", &TouchButton::raycastTarget)
      .method("AlignLeftBottom", &TouchButton::AlignLeftBottom)
      .method("AlignRightBottom", &TouchButton::AlignRightBottom);
}

// The caller owns the registry and sees it as a Subsystem; its constructor has already created the
// default names.
std::unique_ptr<Subsystem> makeInputSubsystem() {
  return std::make_unique<InputRegistry>();
}

}  // namespace gr
