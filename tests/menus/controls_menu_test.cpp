// controls_menu_test.cpp -- the controls page: rebinding by keyboard alone and by pad
// alone, conflicts swapped and told, a press of the other kind cancelling, defaults,
// bindings kept across a restart, and the touch layout reaching a running level.
#include <string>

#include "menu_fixture.h"
#include "menus/controls_menu_controller.h"
#include "platform/core/action_bindings.h"
#include "platform/core/platform_event.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/global_constants.h"

namespace game::test {
namespace {

using B = gr::ActionBindings;
using K = gr::PlatformEvent::Kind;

// The slash at the end lets a test append a row and slot. Uses wrap it in std::string because two
// character pointers cannot be joined with +.
constexpr const char* kPanel = "Controls Menu/Panel/";

class ControlsMenuTest : public MenuTest {
 protected:
  void openControls() {
    openMainMenu();
    tap("Main Menu/Menu/Buttons/Options");
    tap("Options Menu/Panel/Controls");
    step();
    ASSERT_TRUE(sceneOpen(ControlKeys::CONTROLS_MENU));
  }
  ControlsMenuController& page() { return single<ControlsMenuController>(); }
  // The reference points into the live table. id must name a known action, since the result of
  // indexOf is dereferenced directly.
  const gr::ActionBinding& binding(const char* id) { return table().action(*table().indexOf(id)); }
  gr::ActionBindings& table() { return engine().bindings(); }
  // Down and up are queued before a single step, so each call is one finished press and the next
  // call counts as a new one.
  void key(const char* name) {
    engine().pushEvent(gr::PlatformEvent{.kind = K::KeyDown, .key = name});
    engine().pushEvent(gr::PlatformEvent{.kind = K::KeyUp, .key = name});
    step();
  }
  void pad(const char* name) {
    engine().pushEvent(gr::PlatformEvent{.kind = K::PadButtonDown, .button = name});
    engine().pushEvent(gr::PlatformEvent{.kind = K::PadButtonUp, .button = name});
    step();
  }
  // The parent's name is needed because the rows repeat their slot names: Roll Left/Key 1 and
  // Jump/Key 1 differ only there.
  std::string focusedName() {
    gr::Component* f = gr::UiSystem::of(engine())->navigator().focused();
    if (!f) return "(none)";
    return f->gameObject().transform().parent()->gameObject().name() + "/" + f->gameObject().name();
  }
};

TEST_F(ControlsMenuTest, AKeyboardAloneRebindsAKeyAndItIsStoredAtOnce) {
  openControls();
  for (const char* k : {"Down", "Right", "Down", "Down"}) key(k);
  // Stops the test if the walk ends elsewhere, before Return could open another slot.
  ASSERT_EQ(focusedName(), "Roll Left/Key 1");
  key("Return");
  EXPECT_TRUE(page().waiting());
  key("J");
  EXPECT_FALSE(page().waiting());
  EXPECT_EQ(binding(B::kRollLeft).slots[0], "J");
  // The stored form is first key, comma, second key, bar, pad button. Only the first key changed,
  // so A and DPadLeft remain from the defaults.
  EXPECT_EQ(prefs().getString("BindingRollLeft"), "J,A|DPadLeft");
  EXPECT_EQ(page().statusText(), "Roll left: J.");
  EXPECT_EQ(focusedName(), "Roll Left/Key 1") << "the J went to the capture, not the menu";
}

TEST_F(ControlsMenuTest, APadAloneRebindsAPadButton) {
  openControls();
  for (const char* b : {"DPadDown", "DPadRight", "DPadDown", "DPadDown", "DPadRight", "DPadRight"}) pad(b);
  ASSERT_EQ(focusedName(), "Roll Left/Pad");
  // A chooses the slot and is also Jump's own button. The capture has to begin after that press,
  // or A would go to Roll Left and be swapped away from Jump.
  pad("A");
  pad("X");
  EXPECT_EQ(binding(B::kRollLeft).slots[gr::ActionBinding::kPadSlot], "X");
  EXPECT_EQ(binding(B::kJump).slots[gr::ActionBinding::kPadSlot], "A") << "the A that chose the slot was not bound";
}

TEST_F(ControlsMenuTest, AConflictSwapsTheBindingsAndSaysSo) {
  openControls();
  tap(std::string(kPanel) + "Jump/Key 1");
  // Up belongs to Roll Up, so the two first slots trade: Jump gets Up and Roll Up gets Space.
  // Second keys and pad buttons stay, and Jump's empty second key is stored as nothing between
  // comma and bar.
  key("Up");
  EXPECT_EQ(binding(B::kJump).slots[0], "Up");
  EXPECT_EQ(binding(B::kRollUp).slots[0], "Space");
  EXPECT_EQ(binding(B::kMenuUp).slots[0], "Up") << "the menus keep their own keys";
  EXPECT_EQ(page().statusText(), "Jump: Up. It was roll up's, which now has Space.");
  EXPECT_EQ(prefs().getString("BindingJump"), "Up,|A");
  EXPECT_EQ(prefs().getString("BindingRollUp"), "Space,W|DPadUp");
}

TEST_F(ControlsMenuTest, APressOfTheOtherKindCancelsAndChangesNothing) {
  openControls();
  tap(std::string(kPanel) + "Jump/Pad");
  // The slot waits for a pad button, so a key ends the wait without being bound.
  key("K");
  EXPECT_FALSE(page().waiting());
  EXPECT_TRUE(table() == B::defaults());
  EXPECT_EQ(page().statusText(), "Nothing changed.");
  EXPECT_FALSE(table().capturing());
}

TEST_F(ControlsMenuTest, DefaultsRestoreEveryBindingAndStoreThem) {
  openControls();
  tap(std::string(kPanel) + "Pause/Key 2");
  key("Q");
  // Without this check the test would also pass if Q had never been bound.
  ASSERT_FALSE(table() == B::defaults());
  tap(std::string(kPanel) + "Defaults");
  EXPECT_TRUE(table() == B::defaults());
  EXPECT_EQ(prefs().getString("BindingPause"), "Escape,P|Start");
}

TEST_F(ControlsMenuTest, BindingsSurviveARestartAndADamagedEntryKeepsItsDefaults) {
  openControls();
  tap(std::string(kPanel) + "Jump/Key 2");
  key("J");
  tap(std::string(kPanel) + "Menu Back/Pad");
  pad("Y");
  prefs().setString("BindingRollDown", "Down");  // damaged by hand: not the stored shape

  // The second engine has a binding table of its own, so the changes can reach it only through the
  // store. The damaged entry lacks the comma and the bar; the whole action then keeps
  // Down,S|DPadDown instead of being half read.
  gr::Engine restarted(gr::EngineConfig{.contentDir = contentDir(), .headless = true});
  loadStoredBindings(restarted, prefs());
  const gr::ActionBindings& after = restarted.bindings();
  EXPECT_EQ(after.action(*after.indexOf(B::kJump)).slots[1], "J");
  EXPECT_EQ(after.action(*after.indexOf(B::kMenuBack)).slots[gr::ActionBinding::kPadSlot], "Y");
  EXPECT_EQ(after.encode(*after.indexOf(B::kRollDown)), "Down,S|DPadDown");
}

TEST_F(ControlsMenuTest, TheTouchLayoutReachesTheRunningLevelAtOnce) {
  // The level opens first, so its joystick and jump button exist while the page is open. The
  // references below stay on those objects and show each change without a reload.
  openLevel();
  openOverlay(ControlKeys::CONTROLS_MENU);
  gr::TouchJoystick& joystick = *settings().joystick;
  gr::TouchButton& jump = *settings().jumpButton;
  EXPECT_FALSE(joystick.floating);
  tap(std::string(kPanel) + "Floating");
  EXPECT_TRUE(joystick.floating);
  EXPECT_EQ(prefs().getInt(ControlKeys::JOYSTICK_FLOATING), 1);
  component<gr::Slider>(std::string(kPanel) + "Joystick Size Slider").setValue(1.3f);
  component<gr::Slider>(std::string(kPanel) + "Sensitivity Slider").setValue(1.5f);
  component<gr::Slider>(std::string(kPanel) + "Jump Size Slider").setValue(0.8f);
  EXPECT_FLOAT_EQ(joystick.sizeScale(), 1.3f);
  EXPECT_FLOAT_EQ(joystick.sensitivity, 1.5f);
  EXPECT_FLOAT_EQ(jump.sizeScale(), 0.8f);
  EXPECT_FLOAT_EQ(prefs().getFloat(ControlKeys::JUMP_BUTTON_SIZE), 0.8f);
  tap(std::string(kPanel) + "Fixed");
  EXPECT_FALSE(joystick.floating);
  tap(std::string(kPanel) + "Back");
  EXPECT_FALSE(sceneOpen(ControlKeys::CONTROLS_MENU));
}

}  // namespace
}  // namespace game::test
