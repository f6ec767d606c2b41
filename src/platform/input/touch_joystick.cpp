// touch_joystick.cpp -- knob maths, feeding and drawing.
#include "platform/input/touch_joystick.h"

#include "platform/ui/named_enum.h"
#include "platform/ui/ui_painter.h"

namespace gr {

namespace {
// Turns a finger position into stick values: presses and drags both go through follow, which
// measures from baseCentre, divides by travel, clamps and writes the axes. knob_ keeps the offset
// before the dead zone for drawing, value_ the one after it for the registry. released resets only
// this local state, since endPress has released the registry source by then.
constexpr std::pair<JoystickAxes, const char*> kAxesNames[] = {
    {JoystickAxes::Both, "both"}, {JoystickAxes::Horizontal, "horizontal"}, {JoystickAxes::Vertical, "vertical"}};
}

void FieldCodec<JoystickAxes>::read(const nlohmann::json& j, JoystickAxes& out, LoadContext& ctx) {
  readNamedEnum<JoystickAxes>(j, out, ctx, kAxesNames);
}

constexpr float kFloatingTopMargin = 0.25f;  // of the screen height, left to the buttons up there

void TouchJoystick::pressed(const PointerEvent& e) {
  // Must come before follow, which measures from this point; a floating press therefore starts at
  // exactly 0.
  if (floating) landed_ = e.position;
  follow(e.position);
}

float TouchJoystick::travel() const {
  // A range of 110 at size scale 1 and sensitivity 2 gives 55 units. The two lower limits keep
  // both this division and the one in follow away from zero.
  return std::max(movementRange * sizeScale() / std::max(sensitivity, 0.05f), 1.0f);
}

Vec2 TouchJoystick::baseCentre() const {
  if (landed_) return *landed_;
  const auto* rt = getComponent<RectTransform>();
  return rt ? rt->screenRect().centre() : Vec2(0.0f);
}

bool TouchJoystick::catchesAt(const ScreenRect& rect, Vec2 p, Vec2 screen) const {
  if (!floating) return Graphic::catchesAt(rect, p, screen);
  const bool rightHalf = corner() == ScreenCorner::RightBottom;
  const bool inHalf = rightHalf ? p.x >= screen.x * 0.5f : p.x < screen.x * 0.5f;
  // Screen y grows downwards, so on a 1920 x 1080 screen a left joystick catches x below 960 with
  // y from 270 down, plus its own rectangle wherever that lies.
  return (inHalf && p.y >= screen.y * kFloatingTopMargin) || rect.contains(p);
}
void TouchJoystick::dragged(const PointerEvent& e) {
  follow(e.position);
}

void TouchJoystick::follow(Vec2 p) {
  const auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  const float k = std::max(rt->pixelScale(), 1e-6f);
  // Pixels become a fraction of the travel: at pixel scale 2 and travel 110, a finger 110 pixels
  // right of the base gives 0.5.
  Vec2 d = (p - baseCentre()) / (k * travel());
  d.y = -d.y;  // screen up is +vertical
  // The unused axis is cleared before the length is taken, so drift along it counts neither
  // towards the cap nor towards leaving the dead zone.
  if (axes == JoystickAxes::Horizontal) d.y = 0.0f;
  if (axes == JoystickAxes::Vertical) d.x = 0.0f;
  const float len = glm::length(d);
  if (len > 1.0f) d /= len;
  knob_ = d;
  // Values past the dead zone are not rescaled: with 0.1, a length of 0.09 reads 0 and 0.11 stays
  // 0.11.
  value_ = glm::length(d) < deadZone ? Vec2(0.0f) : d;
  if (InputRegistry* r = registry()) {
    if (axes != JoystickAxes::Vertical) r->setAxis(source(), horizontalAxis, value_.x);
    if (axes != JoystickAxes::Horizontal) r->setAxis(source(), verticalAxis, value_.y);
  }
}

void TouchJoystick::released() {
  landed_.reset();
  knob_ = Vec2(0.0f);
  value_ = Vec2(0.0f);
}

void TouchJoystick::paint(UiPainter& painter, const UiDrawState& state) {
  if (!painter.canvas) return;
  Canvas2D& canvas = *painter.canvas;
  const float k = state.pixelScale;
  const Vec2 c = landed_ ? *landed_ : state.rect.centre();
  const float baseR = std::min(state.rect.w, state.rect.h) * 0.5f;
  const float knobR = baseR * knobSize;
  const bool held = touchHeld();
  Color base = finalColor(baseColor, painter);
  if (held) base.a = std::min(1.0f, base.a * 1.35f);
  canvas.fillCircle(c, baseR, base);
  canvas.strokeCircle(c, baseR, std::max(1.5f, 5.0f * k), finalColor(ringColor, painter));
  canvas.strokeCircle(c, baseR * 0.62f, std::max(1.0f, 2.0f * k),
                      finalColor(Color(Vec3(ringColor), ringColor.a * 0.35f), painter));
  // The knob, with a soft shadow, offset by the stick position (screen y down).
  const Vec2 kp = c + Vec2(knob_.x, -knob_.y) * (travel() * k);
  const Color knob = finalColor(knobColor, painter);
  const Rect knobRect{kp.x - knobR, kp.y - knobR, 2 * knobR, 2 * knobR};
  canvas.fillLayeredShape({knobRect.x, knobRect.y + 4.0f * k, knobRect.w, knobRect.h}, knobR, 4, 0.0f, 2.5f * k,
                          finalColor(Color(0, 0, 0, 0.08f), painter));
  canvas.fillGradient(knobRect, knob, Color(Vec3(knob) * 0.82f, knob.a), false, knobR);
}

}  // namespace gr
