// graphic.h -- the base of everything the UI draws (images, text) and hit-tests.
//
// A graphic draws into its object's laid-out rectangle. `raycastTarget` makes it catch
// pointers (even when fully transparent: invisible buttons work); a disabled graphic
// neither draws nor catches. The owning widget (a button) sets a state tint and a
// press depth on its target graphic; the authored `color` stays untouched.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_geometry.h"

namespace gr {

struct UiPainter;

struct UiDrawState {
  ScreenRect rect;          // pixels
  float pixelScale = 1.0f;  // pixels per canvas unit
};

class Graphic : public Component {
 public:
  Color color{1.0f};
  bool raycastTarget = true;

  virtual void paint(UiPainter& painter, const UiDrawState& state) = 0;
  // Whether a pointer at `point` hits it, given its laid-out rectangle and the screen
  // size (pixels): the rectangle, unless a widget catches a wider area.
  virtual bool catchesAt(const ScreenRect& rect, Vec2 point, Vec2 /*screen*/) const { return rect.contains(point); }

  void setStateTint(Color tint) { stateTint_ = tint; }
  Color stateTint() const { return stateTint_; }
  void setStateSaturation(float s) { stateSaturation_ = s; }  // 1 as authored, 0 grey (disabled)
  void setPressDepth(float depth) { pressDepth_ = depth; }    // 0 resting, 1 fully pressed
  float pressDepth() const { return pressDepth_; }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

 protected:
  // The colour to draw with: authored colour x state tint (and desaturation) x group alpha.
  Color finalColor(Color c, const UiPainter& painter) const;

 private:
  Color stateTint_{1.0f};
  float stateSaturation_ = 1.0f;
  float pressDepth_ = 0.0f;
};

}  // namespace gr
