// touch_control.cpp -- press bookkeeping shared by the on-screen controls.
#include "platform/input/touch_control.h"

#include "platform/core/engine.h"

namespace gr {

// Ties each control to one finger, from onPointerDown through drags to endPress, which lifting,
// cancelling, disabling and a stopped hold routine all reach. Subclasses are asked to feed only
// while mayFeed agrees. The registry source is made on first use and kept for later presses.
InputRegistry* TouchControl::registry() {
  InputRegistry* r = InputRegistry::of(engine());
  if (r && !source_) source_ = r->newSource();
  return r;
}

TouchInputBridge* TouchControl::bridge() const {
  auto* b = getComponentInParent<TouchInputBridge>();
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

// viaBridge_ is settled when the press begins, so a press that started under a bridge stops
// feeding once that bridge is disabled instead of switching to direct feeding.
bool TouchControl::mayFeed() const {
  if (pressedBy_ == kNoPointer) return false;
  if (!viaBridge_) return true;
  const TouchInputBridge* b = bridge();
  return b && b->holding(*this);
}

void TouchControl::alignTo(ScreenCorner c) {
  if (auto* rt = getComponent<RectTransform>()) rt->alignTo(c);
}

void TouchControl::setSizeScale(float scale) {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  // Captured once, so repeated calls do not compound: an authored 200 scaled by 1.5 and then by 2
  // gives 300 and then 400.
  if (!authoredSize_) authoredSize_ = rt->sizeDelta;
  sizeScale_ = std::max(scale, 0.1f);
  rt->sizeDelta = *authoredSize_ * sizeScale_;
}

ScreenCorner TouchControl::corner() const {
  const auto* rt = getComponent<RectTransform>();
  return rt ? rt->corner() : ScreenCorner::LeftBottom;
}

void TouchControl::onPointerDown(const PointerEvent& e) {
  if (pressedBy_ != kNoPointer || !groupInteractable()) return;
  // Set before beginHold, because the hold routine ends as soon as it finds touchHeld() false.
  pressedBy_ = e.id;
  TouchInputBridge* b = bridge();
  viaBridge_ = b != nullptr;
  if (b) b->beginHold(*this);
  if (mayFeed()) pressed(e);
}

void TouchControl::onPointerDrag(const PointerEvent& e) {
  if (e.id != pressedBy_) return;
  if (mayFeed()) dragged(e);
}

void TouchControl::onPointerUp(const PointerEvent& e) {
  if (e.id == pressedBy_) endPress();
}

void TouchControl::onPointerCancel(int id) {
  if (id == pressedBy_) endPress();
}

void TouchControl::endPress() {
  const bool wasPressed = pressedBy_ != kNoPointer;
  pressedBy_ = kNoPointer;
  if (TouchInputBridge* b = bridge()) b->endHold(*this);
  if (InputRegistry* r = registry()) r->releaseSource(source_);
  if (wasPressed) released();
}

void TouchControl::onDisable() {
  endPress();
}

void TouchControl::lateUpdate() {
  // The bridge's routines were stopped under a held finger: let go of everything.
  if (pressedBy_ != kNoPointer && !mayFeed()) endPress();
}

}  // namespace gr
