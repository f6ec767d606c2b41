// controls_menu_controller.h -- the controls page: every action with its keys and
// pad buttons, rebinding by pressing the new one, the defaults, and the touch
// layout (fixed or floating joystick, its size and sensitivity, the jump button's
// size).
//
// Invariants: at most one slot waits for a press at a time; the next key (for a key
// slot) or pad button (for the pad slot) binds it, a press of the other kind
// cancels. A bind that takes an input from another action swaps the two slots and
// the status line says so. Every change goes to the engine's table (effective at
// once) and to the preferences store before the page shows it. Leaving the page
// ends a capture.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace gr

namespace game {

class BindingRow;

class ControlsMenuController : public gr::Component {
 public:
  gr::Handle<gr::Text> status;                // what happened last, or what to press now
  gr::Handle<gr::GameObject> fixedChoice;     // a button with an image
  gr::Handle<gr::GameObject> floatingChoice;  // a button with an image
  gr::SpriteRef activeImage;
  gr::SpriteRef deactiveImage;
  gr::Handle<gr::Slider> joystickSizeSlider;
  gr::Handle<gr::Slider> sensitivitySlider;
  gr::Handle<gr::Slider> jumpButtonSizeSlider;

  static constexpr const char* kChooseHint = "Choose a slot, then press the new key or pad button.";

  void Choose(BindingRow& row, int slot);
  void Defaults();
  void FixedJoystick();
  void FloatingJoystick();
  void ChangeJoystickSize(float size);
  void ChangeSensitivity(float sensitivity);
  void ChangeJumpButtonSize(float size);
  void BackOnClick();

  bool waiting() const { return waitingRow_.get() != nullptr; }
  std::string statusText() const;

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void captured(BindingRow& row, int slot, const std::string& input);
  void showRows();
  void showTouchLayout();
  void setStatus(const std::string& text);
  void touchLayoutChanged();
  BindingRow* rowOf(const std::string& action) const;

  std::vector<gr::Handle<BindingRow>> rows_;
  gr::Handle<BindingRow> waitingRow_;
  int waitingSlot_ = -1;
};

}  // namespace game
