// touch_button.h -- an on-screen button that holds a button name of the input
// registry ("Jump", "Fire1") while a finger is on it.
//
// It draws a round button with an icon; while held it darkens and shrinks a little.
#pragma once

#include <string>

#include "platform/input/touch_control.h"
#include "platform/ui/image.h"

namespace gr {

class TouchButton : public TouchControl {
 public:
  std::string buttonName = "Jump";
  ImageShape icon{ImageShape::Kind::Icon, UiIcon::ArrowUp};
  Color iconColor{1.0f};
  float iconSize = 0.5f;  // fraction of the control's size
  Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
  bool shadow = true;

  bool held() const { return touchHeld(); }

  void paint(UiPainter& painter, const UiDrawState& state) override;

 protected:
  void pressed(const PointerEvent& e) override;
  void released() override;
};

}  // namespace gr
