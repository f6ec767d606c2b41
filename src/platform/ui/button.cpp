// button.cpp -- press tracking, clicks and the state visuals.
#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

namespace gr {

namespace {
// Turns pointer events into a press owned by one pointer, and that press into clicks and a look.
// The pointer handlers only record who presses, whether it is still over the button and whether
// the mouse hovers; state() derives the visual state from these, and lateUpdate() pushes it to the
// graphic and the rect transform.
constexpr float kFeedbackSpeed = 14.0f;  // press feedback eases in ~70 ms of real time
}

void Button::awake() {
  if (!targetGraphic) targetGraphic = Handle<Graphic>(getComponent<Graphic>());
}

Graphic* Button::graphic() const {
  return targetGraphic.get();
}

Button::State Button::state() const {
  if (!isInteractable()) return State::Disabled;
  // Sliding off keeps the press but drops this state; sliding back restores it.
  if (pressedBy_ != kNone && pointerOver_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Button::click() {
  if (!isInteractable()) return;
  UI::setCurrentSelected(&gameObject());
  // Keep this button alive through its handlers: one may unload its scene.
  std::shared_ptr<Component> keep = shared_from_this();
  invokeAll(onClick);
  // Iterates over a copy, so a handler may call addListener() without invalidating the loop; the
  // new one first runs on the next click.
  const auto listeners = listeners_;
  for (const auto& f : listeners) f();
}

void Button::onPointerDown(const PointerEvent& e) {
  if (!isInteractable() || pressedBy_ != kNone) return;
  pressedBy_ = e.id;
  pointerOver_ = true;
}

void Button::onPointerDrag(const PointerEvent& e) {
  if (e.id == pressedBy_) pointerOver_ = e.over;
}

void Button::onPointerUp(const PointerEvent& e) {
  if (e.id != pressedBy_) return;
  pressedBy_ = kNone;
  pointerOver_ = false;
  // The press is already cleared here, and click() checks interactability again, so a button
  // switched off mid-press does not fire.
  if (e.over) click();
}

void Button::onPointerEnter(const PointerEvent&) {
  hovered_ = true;
}
void Button::onPointerExit(const PointerEvent&) {
  hovered_ = false;
}

void Button::onPointerCancel(int id) {
  if (id == pressedBy_) {
    pressedBy_ = kNone;
    pointerOver_ = false;
  }
}

// Resets the look at once instead of easing it, so a button enabled again does not start
// highlighted or half pressed.
void Button::onDisable() {
  pressedBy_ = kNone;
  pointerOver_ = false;
  hovered_ = false;
  feedback_ = 0.0f;
  if (Graphic* g = graphic()) {
    g->setStateTint(Color(1.0f));
    g->setStateSaturation(1.0f);
    g->setPressDepth(0.0f);
  }
  if (auto* rt = getComponent<RectTransform>()) rt->feedbackScale = 1.0f;
}

void Button::lateUpdate() {
  const State s = state();
  const float target = s == State::Pressed ? 1.0f : 0.0f;
  feedback_ = moveTowards(feedback_, target, kFeedbackSpeed * time().unscaledDeltaTime);
  if (Graphic* g = graphic()) {
    const Color tint = s == State::Disabled      ? disabledColor
                       : s == State::Pressed     ? pressedColor
                       : s == State::Highlighted ? highlightedColor
                                                 : normalColor;
    g->setStateTint(tint);
    g->setStateSaturation(s == State::Disabled ? disabledSaturation : 1.0f);
    g->setPressDepth(feedback_);
  }
  // With pressedScale 0.94, a feedback of 0.5 gives a scale of 0.97.
  if (auto* rt = getComponent<RectTransform>()) rt->feedbackScale = 1.0f + (pressedScale - 1.0f) * feedback_;
}

}  // namespace gr
