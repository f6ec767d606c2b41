// touch_button.cpp -- feeding a button name and drawing the round button.
#include "platform/input/touch_button.h"

#include "platform/ui/ui_painter.h"

namespace gr {

// A press makes this control's source hold buttonName in the registry, if there is one; letting go
// needs no code here. Painting keeps no state: each call reads touchHeld() and scales the press
// offset, shadow and outline by pixelScale.
void TouchButton::pressed(const PointerEvent&) {
  if (InputRegistry* r = registry()) r->pressButton(source(), buttonName);
}

void TouchButton::released() {}  // the control released its whole source already

void TouchButton::paint(UiPainter& painter, const UiDrawState& state) {
  if (!painter.canvas) return;
  Canvas2D& canvas = *painter.canvas;
  const float k = state.pixelScale;
  const bool down = touchHeld();
  // The shorter side sets the circle: a 100 by 80 rectangle gives radius 40, or 37.2 while held.
  const float radius = std::min(state.rect.w, state.rect.h) * 0.5f * (down ? 0.93f : 1.0f);
  const Vec2 c = state.rect.centre() + Vec2(0.0f, down ? 3.0f * k : 0.0f);
  Color top = color * (down ? pressedTint : Color(1.0f));
  top = finalColor(top, painter);
  const Color bottom(Vec3(top) * 0.72f, top.a);
  const Rect body{c.x - radius, c.y - radius, 2 * radius, 2 * radius};
  if (shadow && !down)  // five growing circles below
    canvas.fillLayeredShape({body.x, body.y + 6.0f * k, body.w, body.h}, radius, 5, 0.0f, 2.5f * k,
                            finalColor(Color(0, 0, 0, 0.07f), painter));
  canvas.fillGradient(body, top, bottom, false, radius);
  canvas.strokeCircle(c, radius, std::max(1.0f, 3.0f * k), finalColor(Color(1, 1, 1, 0.35f), painter));
  // Taken from the radius after shrinking, so the icon follows the press: at radius 37.2 and
  // iconSize 0.5 its side is 37.2.
  const float s = radius * 2.0f * iconSize;
  const ScreenRect iconRect{c.x - s * 0.5f, c.y - s * 0.5f, s, s};
  if (icon.kind == ImageShape::Kind::Icon)
    paintDrawing(painter, std::string("icon:") + iconName(icon.icon), iconDrawing(icon.icon), iconRect,
                 finalColor(iconColor, painter), true);
}

}  // namespace gr
