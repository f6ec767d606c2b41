// controls_menu_controller.cpp -- capture, binding, defaults and the touch layout.
#include "menus/controls_menu_controller.h"

#include "menus/binding_row.h"
#include "menus/settings_controller.h"
#include "menus/touch_layout.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/preferences.h"

namespace game {

namespace {

using K = ControlKeys;

// Runs the controls page in two halves. For rebinding, Choose records the waiting row and slot and
// starts a capture in the engine's bindings, update polls for the result, and captured binds it,
// stores the table and words the outcome. The waiting row and slot are the state these share, and
// waiting() looks at the row alone. For the touch layout, each handler writes one preference,
// notifies the SettingsController if there is one, and redraws the choices and sliders from the
// store.
std::string lowerFirst(std::string s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

}  // namespace

void ControlsMenuController::start() {
  // The rows are gathered once, here; a row added to the page later would be neither drawn nor
  // found by rowOf.
  for (BindingRow* row : gameObject().getComponentsInChildren<BindingRow>()) rows_.emplace_back(row);
  requireInScene(!rows_.empty(), *this, "needs its BindingRow children");
  showRows();
  showTouchLayout();
  setStatus(kChooseHint);
}

void ControlsMenuController::onDestroy() {
  // The capture is held by the engine's bindings, not by the page, so it has to be ended here when
  // the page goes away by another route than BackOnClick.
  if (waiting()) engine().bindings().cancelCapture();
}

// Returns null when no row on the page shows the action; captured then names the action by its id.
BindingRow* ControlsMenuController::rowOf(const std::string& action) const {
  for (const auto& r : rows_)
    if (r && r->action == action) return r.get();
  return nullptr;
}

std::string ControlsMenuController::statusText() const {
  const gr::Text* t = status.get();
  return t ? t->text : std::string();
}

void ControlsMenuController::setStatus(const std::string& text) {
  if (gr::Text* t = status.get()) t->setText(text);
}

void ControlsMenuController::showRows() {
  // All rows are redrawn because a swap can change a second one. With nothing waiting, waitingRow_
  // is null and matches no live row, so each gets -1.
  for (const auto& r : rows_)
    if (r) r->Show(engine().bindings(), r.get() == waitingRow_.get() ? waitingSlot_ : -1);
}

void ControlsMenuController::Choose(BindingRow& row, int slot) {
  // Choosing a slot while another one waits replaces it, and the showRows below takes the prompt
  // off the earlier row.
  waitingRow_ = gr::Handle<BindingRow>(&row);
  waitingSlot_ = slot;
  engine().bindings().beginCapture();
  // The hint follows the slot's device, since update drops a press from the other one. A key slot
  // of the row "Roll up" gives "Press the new key for roll up (a pad button cancels)."
  const bool pad = gr::ActionBinding::deviceOf(slot) == gr::BindingDevice::Pad;
  setStatus(pad ? "Press the new pad button for " + lowerFirst(row.label) + " (a key cancels)."
                : "Press the new key for " + lowerFirst(row.label) + " (a pad button cancels).");
  showRows();
}

// The capture ends in the event phase; the page reads it in the same frame.
void ControlsMenuController::update() {
  if (!waiting()) return;
  gr::ActionBindings& table = engine().bindings();
  std::optional<gr::ActionBindings::Captured> c = table.takeCaptured();
  if (!c) {
    if (!table.capturing()) table.beginCapture();  // a capture cut short elsewhere: keep waiting
    return;
  }
  // Row and slot are copied out before the waiting state is cleared: captured still needs them,
  // while showRows at the end would go on showing the prompt if the state were left set.
  BindingRow& row = *waitingRow_;
  const int slot = waitingSlot_;
  waitingRow_ = {};
  waitingSlot_ = -1;
  // A press from the other device ends the wait without touching the table or the store.
  if (c->device != gr::ActionBinding::deviceOf(slot))
    setStatus("Nothing changed.");
  else
    captured(row, slot, c->input);
  showRows();
}

void ControlsMenuController::captured(BindingRow& row, int slot, const std::string& input) {
  gr::ActionBindings& table = engine().bindings();
  const auto index = table.indexOf(row.action);
  // Checked before the index is read, and before anything is bound or stored.
  requireInScene(index.has_value(), row, "names no action of the bindings: \"" + row.action + "\"");
  const gr::ActionBindings::Swap swap = table.bind(*index, slot, input);
  storeBindings(engine(), preferencesOf(*this));
  std::string text = row.label + ": " + BindingRow::DisplayName(input) + ".";
  // Binding Space to "Jump" when "Roll up" held it and gets W in exchange reads "Jump: Space. It
  // was roll up's, which now has W." An empty otherNow means the other action got nothing back,
  // which has its own wording.
  if (swap.swapped) {
    const BindingRow* other = rowOf(table.action(swap.otherAction).id);
    const std::string otherName = other ? other->label : table.action(swap.otherAction).id;
    text += swap.otherNow.empty() ? " It was " + lowerFirst(otherName) + "'s, which now has none there."
                                  : " It was " + lowerFirst(otherName) + "'s, which now has " +
                                        BindingRow::DisplayName(swap.otherNow) + ".";
  }
  setStatus(text);
}

void ControlsMenuController::Defaults() {
  // The cancel comes first because waiting() reads waitingRow_; with the row cleared before it,
  // the capture would run on with no slot to receive its input.
  if (waiting()) engine().bindings().cancelCapture();
  waitingRow_ = {};
  waitingSlot_ = -1;
  engine().bindings().resetToDefaults();
  storeBindings(engine(), preferencesOf(*this));
  showRows();
  setStatus("Every key and pad button is back to its default.");
}

void ControlsMenuController::showTouchLayout() {
  const TouchLayout layout = TouchLayout::stored(preferencesOf(*this));
  auto mark = [&](const gr::Handle<gr::GameObject>& choice, bool chosen) {
    gr::Image* image = choice ? choice->getComponent<gr::Image>() : nullptr;
    requireInScene(image != nullptr, *this, "needs an Image on fixedChoice and floatingChoice");
    // The two calls below pass opposite flags, so one choice gets the active image and the other
    // the inactive one.
    image->sprite = chosen ? activeImage : deactiveImage;
  };
  mark(fixedChoice, !layout.floating);
  mark(floatingChoice, layout.floating);
  auto set = [&](const gr::Handle<gr::Slider>& slider, float value) {
    requireInScene(static_cast<bool>(slider), *this, "needs its three touch layout sliders");
    // Setting the value silently keeps this redraw from calling back into the Change handlers,
    // which themselves end in a redraw.
    slider->setValueWithoutNotify(value);
  };
  set(joystickSizeSlider, layout.joystickSize);
  set(sensitivitySlider, layout.sensitivity);
  set(jumpButtonSizeSlider, layout.jumpButtonSize);
}

// Inside a level the controls change at once; outside, the next level reads the store.
void ControlsMenuController::touchLayoutChanged() {
  // Callers write their preference before coming here; showTouchLayout reads the store and would
  // otherwise put the old value back on the page.
  if (auto* settings = engine().findObjectOfType<SettingsController>()) settings->ChangeControlDirection();
  showTouchLayout();
}

void ControlsMenuController::FixedJoystick() {
  preferencesOf(*this).setInt(K::JOYSTICK_FLOATING, 0);
  touchLayoutChanged();
}

void ControlsMenuController::FloatingJoystick() {
  preferencesOf(*this).setInt(K::JOYSTICK_FLOATING, 1);
  touchLayoutChanged();
}

void ControlsMenuController::ChangeJoystickSize(float size) {
  preferencesOf(*this).setFloat(K::JOYSTICK_SIZE, size);
  touchLayoutChanged();
}

void ControlsMenuController::ChangeSensitivity(float sensitivity) {
  preferencesOf(*this).setFloat(K::JOYSTICK_SENSITIVITY, sensitivity);
  touchLayoutChanged();
}

void ControlsMenuController::ChangeJumpButtonSize(float size) {
  preferencesOf(*this).setFloat(K::JUMP_BUTTON_SIZE, size);
  touchLayoutChanged();
}

void ControlsMenuController::BackOnClick() {
  // Cancelling and then clearing the row leaves waiting() false, so onDestroy does not cancel a
  // second time.
  if (waiting()) engine().bindings().cancelCapture();
  waitingRow_ = {};
  // The touch layout handlers only set values in the store; this writes them out before the page
  // is unloaded.
  preferencesOf(*this).save();
  engine().scenes().unloadScene(K::CONTROLS_MENU);
}

}  // namespace game
