// rect_transform.h -- where a UI object sits inside its parent's rectangle.
//
// The numbers mean what they mean in the common game editors: anchors are fractions
// of the parent rectangle ((0,0) bottom-left, (1,1) top-right); `anchoredPosition`
// places the pivot relative to the anchor reference point, and `sizeDelta` is the
// size beyond the anchor box (the full size when both anchors coincide), all in canvas
// units with y up. An object under a canvas without a RectTransform fills its parent.
// The object's Transform scale scales the rectangle and its children about the pivot
// (scale pops); the Transform position and rotation are not used by the UI.
// The UI system writes the laid-out screen rectangle back after each layout pass.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_geometry.h"

namespace gr {

enum class ScreenCorner { LeftBottom, RightBottom };

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // The rectangle inside a parent rectangle (both in the parent's frame): the pivot's
  // position there, and this rectangle's corners relative to its pivot.
  struct Placement {
    Vec2 pivotPosition;
    Vec2 min, max;
  };
  Placement place(Vec2 parentMin, Vec2 parentMax) const;

  // Moves the rectangle to the left-bottom or right-bottom corner of its parent,
  // keeping its distance from the side it leaves (mirrors anchors, pivot and offset).
  void alignTo(ScreenCorner corner);
  ScreenCorner corner() const { return anchorMin.x > 0.5f ? ScreenCorner::RightBottom : ScreenCorner::LeftBottom; }

  // Written by the layout pass.
  ScreenRect screenRect() const { return screenRect_; }
  float pixelScale() const { return pixelScale_; }  // screen pixels per canvas unit here
  void setLayout(ScreenRect r, float pixelScale) {
    screenRect_ = r;
    pixelScale_ = pixelScale;
  }

  // A press feedback scale set by widgets, applied about the pivot like Transform scale.
  float feedbackScale = 1.0f;

 private:
  ScreenRect screenRect_;
  float pixelScale_ = 1.0f;
};

}  // namespace gr
