// pointer_handler.h -- what a widget that takes pointers (buttons, sliders, touch
// controls) is told by the UI system.
//
// The top-most raycast target under a pointer that goes down decides where the press
// goes: to the first enabled handler on that object or its ancestors. That handler
// then owns the pointer until it goes up: it gets the drags and the up, with `over`
// telling whether the pointer is still over it (a button clicks only then). Each
// pointer id (finger, or -1 for the mouse) is followed on its own, so a joystick and
// a button can be held at once.
#pragma once

#include "platform/core/math.h"

namespace gr {

struct PointerEvent {
  int id = -1;
  Vec2 position{0.0f};       // screen pixels, y down
  Vec2 pressPosition{0.0f};  // where this pointer went down
  bool over = false;         // the pointer is over the handler's object now
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*e*/) {}
  virtual void onPointerDrag(const PointerEvent& /*e*/) {}
  virtual void onPointerUp(const PointerEvent& /*e*/) {}
  virtual void onPointerEnter(const PointerEvent& /*e*/) {}  // the mouse starts hovering
  virtual void onPointerExit(const PointerEvent& /*e*/) {}
  // The press ended without an up (focus lost, the widget was switched off).
  virtual void onPointerCancel(int /*id*/) {}
  // The mouse wheel turned over it (`notches` > 0: up). True: used; false: the
  // handlers further up the hierarchy are asked (a button inside a scrolled list).
  virtual bool onScroll(const PointerEvent& /*e*/, float /*notches*/) { return false; }

  // Set by the layout pass: false when an enclosing canvas group is not interactable.
  bool groupInteractable() const { return groupInteractable_; }
  void setGroupInteractable(bool v) { groupInteractable_ = v; }

 private:
  bool groupInteractable_ = true;
};

}  // namespace gr
