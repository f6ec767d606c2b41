// controls_registration.cpp -- the controls page, its rows and the helper switch.
#include "menus/binding_row.h"
#include "menus/controls_menu_controller.h"
#include "menus/ghost_toggle.h"
#include "menus/helper_toggle.h"
#include "menus/menus_components.h"
#include "platform/core/reflection.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

// Registers the controls page, its rows and the two option switches with the reflection system,
// tying each type, field and method to a string. Scene data refers to components by these strings,
// so a C++ member can be renamed freely while its string stays, but changing a string breaks the
// scenes that use it.
void registerControlsComponents() {
  // Only the two texts are registered; the slot handles are not, as the row's buttons are its
  // named children.
  gr::registerComponent<BindingRow>("BindingRow")
      .field("action", &BindingRow::action)
      .field("label", &BindingRow::label);
  // Choose is left out: it takes a row reference and a slot number, and is meant to be called from
  // code. The three Change methods take a float, as a slider delivers, and the others take
  // nothing, as a button click needs.
  gr::registerComponent<ControlsMenuController>("ControlsMenuController")
      .field("status", &ControlsMenuController::status)
      .field("fixedChoice", &ControlsMenuController::fixedChoice)
      .field("floatingChoice", &ControlsMenuController::floatingChoice)
      .field("activeImage", &ControlsMenuController::activeImage)
      .field("deactiveImage", &ControlsMenuController::deactiveImage)
      .field("joystickSizeSlider", &ControlsMenuController::joystickSizeSlider)
      .field("sensitivitySlider", &ControlsMenuController::sensitivitySlider)
      .field("jumpButtonSizeSlider", &ControlsMenuController::jumpButtonSizeSlider)
      .method("Defaults", &ControlsMenuController::Defaults)
      .method("FixedJoystick", &ControlsMenuController::FixedJoystick)
      .method("FloatingJoystick", &ControlsMenuController::FloatingJoystick)
      .method("ChangeJoystickSize", &ControlsMenuController::ChangeJoystickSize)
      .method("ChangeSensitivity", &ControlsMenuController::ChangeSensitivity)
      .method("ChangeJumpButtonSize", &ControlsMenuController::ChangeJumpButtonSize)
      .method("BackOnClick", &ControlsMenuController::BackOnClick);
  // ShowStored is not registered, so it can be reached from C++ only.
  gr::registerComponent<HelperToggle>("HelperToggle")
      .field("onImage", &HelperToggle::onImage)
      .field("offImage", &HelperToggle::offImage)
      .field("label", &HelperToggle::label)
      .method("ToggleOnClick", &HelperToggle::ToggleOnClick);
  gr::registerComponent<GhostToggle>("GhostToggle")
      .field("onImage", &GhostToggle::onImage)
      .field("offImage", &GhostToggle::offImage)
      .field("label", &GhostToggle::label)
      .method("ToggleOnClick", &GhostToggle::ToggleOnClick);
}

}  // namespace game
