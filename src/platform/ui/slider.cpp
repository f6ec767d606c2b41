// slider.cpp -- value rules, dragging and drawing.
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_painter.h"

namespace gr {

// Turns pointer positions into a clamped value and draws the track, fill and knob from it. A press
// claims the slider for one pointer id, drags from that id move the value, and release or cancel
// frees it; -1000 in draggedBy_ means no owner. Pointer input goes through setValue, which
// notifies, while awake and setValueWithoutNotify change the value silently.
void Slider::awake() {
  value = clampValue(value);
}

float Slider::clampValue(float v) const {
  // The limits may be given in reverse, but std::clamp needs lo <= hi. With minValue 10 and
  // maxValue 0, lo is 0 and hi is 10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // The signed span keeps a reversed range working: from 10 to 0, value 8 gives (8 - 10) / -10 =
  // 0.2.
  return span == 0.0f ? 0.0f : clamp01((value - minValue) / span);
}

void Slider::setValueWithoutNotify(float v) {
  value = clampValue(v);
}

void Slider::setValue(float v) {
  const float next = clampValue(v);
  // Stops a handler that sets the same value again from recursing.
  if (next == value) return;
  value = next;
  // Keeps this component alive if a handler drops the last other reference to it.
  std::shared_ptr<Component> keep = shared_from_this();
  invokeAll(onValueChanged, MethodArg(value));
  // Iterates over a copy, since a listener may call addListener and reallocate the vector.
  const auto listeners = listeners_;
  for (const auto& f : listeners) f(value);
}

ScreenRect Slider::trackRect(ScreenRect r, float k) const {
  // The knob stays inside the rectangle: the track runs between its two rest centres.
  const float inset = std::min(handleSize * k * 0.5f, r.w * 0.5f);
  // A 300 wide rectangle at x 20 with an inset of 30 gives a track from 50, 240 wide.
  return {r.x + inset, r.y, std::max(0.0f, r.w - 2.0f * inset), r.h};
}

float Slider::valueAtScreenX(float x) const {
  const auto* rt = getComponent<RectTransform>();
  if (!rt) return value;
  const ScreenRect t = trackRect(rt->screenRect(), rt->pixelScale());
  const float n = t.w > 0.0f ? clamp01((x - t.x) / t.w) : 0.0f;
  return minValue + (maxValue - minValue) * n;
}

void Slider::onPointerDown(const PointerEvent& e) {
  if (!isInteractable() || draggedBy_ != -1000) return;
  draggedBy_ = e.id;
  // Selected before setValue, so that change handlers already see this object.
  UI::setCurrentSelected(&gameObject());
  setValue(valueAtScreenX(e.position.x));
}

void Slider::onPointerDrag(const PointerEvent& e) {
  if (e.id == draggedBy_ && isInteractable()) setValue(valueAtScreenX(e.position.x));
}

void Slider::onPointerUp(const PointerEvent& e) {
  if (e.id == draggedBy_) draggedBy_ = -1000;
}

void Slider::onPointerCancel(int id) {
  onPointerUp(PointerEvent{.id = id});
}

void Slider::paint(UiPainter& painter, const UiDrawState& state) {
  if (!painter.canvas) return;
  Canvas2D& canvas = *painter.canvas;
  const float k = state.pixelScale;
  const ScreenRect r = state.rect;
  const ScreenRect t = trackRect(r, k);
  const float th = std::min(trackHeight * k, r.h);
  const float cy = r.y + r.h * 0.5f;
  const float disabled = isInteractable() ? 1.0f : 0.5f;
  const auto col = [&](Color c) {
    Color out = finalColor(c, painter);
    out.a *= disabled;
    return out;
  };
  const float knobX = t.x + t.w * normalizedValue();
  // Track, running under the knob to both ends.
  const Rect track{r.x + (t.x - r.x) * 0.5f, cy - th * 0.5f, r.w - (t.x - r.x), th};
  canvas.fillRoundedRect(track, th * 0.5f, col(trackColor));
  // At least th wide, so the rounded ends keep their full radius near the low end.
  const Rect fill{track.x, track.y, std::max(th, knobX - track.x), th};
  canvas.fillGradient(fill, col(fillColor), col(Color(Vec3(fillColor) * 0.75f, fillColor.a)), false, th * 0.5f);
  // Knob with a soft shadow; it swells a little while dragged.
  const float knobR = std::min(handleSize * k, r.h) * 0.5f * (draggedBy_ != -1000 ? 1.08f : 1.0f);
  const Rect knob{knobX - knobR, cy - knobR, 2 * knobR, 2 * knobR};
  const Color handle = col(handleColor);
  canvas.fillLayeredShape({knob.x, knob.y + 3.0f * k, knob.w, knob.h}, knobR, 4, 0.0f, 2.0f * k,
                          col(Color(0, 0, 0, 0.07f)));
  canvas.fillCircle({knobX, cy}, knobR, handle);
  canvas.strokeCircle({knobX, cy}, knobR, std::max(1.0f, 2.0f * k), col(Color(Vec3(fillColor), 0.55f)));
}

}  // namespace gr
