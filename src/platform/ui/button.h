// button.h -- a pressable button: visual states, press feedback and click handlers.
//
// A click is a press and release over the button by the same pointer while the
// button is interactable (its own flag and every enclosing canvas group's). On a
// click the button becomes UI::currentSelected(), then its `onClick` operations run
// in order, once each, in the event phase of the frame. A button that is not
// interactable still catches pointers (nothing behind it sees them) but does nothing,
// and is drawn in its disabled tint. Its look is its target graphic (by default the
// graphic on its own object), tinted per state, shrunk and sunk while pressed.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_binding.h"
#include "platform/ui/pointer_handler.h"

namespace gr {

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // null: the graphic on this object
  Color normalColor{1.0f};
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
  Color pressedColor{0.62f, 0.62f, 0.62f, 1.0f};
  Color disabledColor{0.85f, 0.85f, 0.85f, 0.8f};
  float disabledSaturation = 0.15f;  // a button that cannot be clicked is greyed
  float pressedScale = 0.94f;
  bool navigation = true;  // keys and pad may focus it (off for hidden buttons)
  bool cancel = false;     // Escape or a pad's B clicks it: a menu's back or close button
  std::vector<EventBinding> onClick;

  enum class State { Normal, Highlighted, Pressed, Disabled };
  State state() const;
  bool isInteractable() const { return interactable && groupInteractable(); }
  void setInteractable(bool v) { interactable = v; }

  // Code-side handlers, run after the scene's `onClick` bindings.
  void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  // What a completed press does (also for tools and tests that click directly).
  void click();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onPointerCancel(int id) override;

 protected:
  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  Graphic* graphic() const;
  std::vector<std::function<void()>> listeners_;
  int pressedBy_ = kNone;
  bool pointerOver_ = false;
  bool hovered_ = false;
  float feedback_ = 0.0f;  // 0 resting .. 1 fully pressed, eased on real time
  static constexpr int kNone = -1000;
};

}  // namespace gr
