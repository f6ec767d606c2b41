// slider.h -- a horizontal value slider: track, fill and knob, dragged by a pointer.
//
// Pressing anywhere on the slider jumps the value there; dragging follows the
// pointer. Every change of `value` (by a pointer or by setValue) runs the
// `onValueChanged` operations with the new value as their argument (a binding with
// its own "arg" passes that instead). Values are clamped to [minValue, maxValue] and
// rounded when `wholeNumbers` is set. It draws itself, in its own rectangle.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/event_binding.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace gr {

class Slider : public Graphic, public PointerHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<EventBinding> onValueChanged;
  Color trackColor{0.0f, 0.0f, 0.0f, 0.35f};
  Color fillColor{0.13f, 0.55f, 1.0f, 1.0f};
  Color handleColor{1.0f};
  float trackHeight = 16.0f;  // canvas units
  float handleSize = 60.0f;

  bool isInteractable() const { return interactable && groupInteractable(); }
  float normalizedValue() const;
  void setValue(float v);  // notifies when the value changes
  void setValueWithoutNotify(float v);
  void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
  // The value under a screen x coordinate, from the last layout.
  float valueAtScreenX(float x) const;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerCancel(int id) override;

  void paint(UiPainter& painter, const UiDrawState& state) override;

 protected:
  void awake() override;

 private:
  float clampValue(float v) const;
  ScreenRect trackRect(ScreenRect r, float k) const;
  std::vector<std::function<void(float)>> listeners_;
  int draggedBy_ = -1000;
};

}  // namespace gr
