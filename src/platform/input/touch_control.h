// touch_control.h -- what the on-screen joystick and buttons share: one finger at a
// time, a hold through the controls' input bridge, their own registry source, and
// alignment to a bottom corner of the screen.
//
// Invariant: a control feeds the registry only while it is pressed and (with a
// bridge) its hold routine runs; when either ends it releases everything it fed in
// the same frame, so a lifted or cut finger leaves exactly 0 / button up behind.
#pragma once

#include <optional>

#include "platform/input/input_registry.h"
#include "platform/input/touch_input_bridge.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace gr {

class TouchControl : public Graphic, public PointerHandler, public TouchHeldControl {
 public:
  bool touchHeld() const override { return pressedBy_ != kNoPointer; }
  int pointerId() const { return pressedBy_; }

  void alignTo(ScreenCorner corner);
  void AlignLeftBottom() { alignTo(ScreenCorner::LeftBottom); }
  void AlignRightBottom() { alignTo(ScreenCorner::RightBottom); }
  ScreenCorner corner() const;
  // Draws and catches at `scale` times the authored size (a player's setting); the
  // corner distance stays as authored.
  void setSizeScale(float scale);
  float sizeScale() const { return sizeScale_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerCancel(int id) override;

 protected:
  static constexpr int kNoPointer = -1000;
  // Subclasses: what a press, a drag and the end of a press feed.
  virtual void pressed(const PointerEvent& e) = 0;
  virtual void dragged(const PointerEvent& /*e*/) {}
  virtual void released() = 0;

  // The registry and this control's source in it; null without a registry.
  InputRegistry* registry();
  InputRegistry::SourceId source() const { return source_; }
  // True while the control may feed: pressed, and the bridge (if any) still holds it.
  bool mayFeed() const;
  void endPress();

  void onDisable() override;
  void lateUpdate() override;

 private:
  TouchInputBridge* bridge() const;
  int pressedBy_ = kNoPointer;
  bool viaBridge_ = false;
  float sizeScale_ = 1.0f;
  std::optional<Vec2> authoredSize_;
  InputRegistry::SourceId source_ = 0;
};

}  // namespace gr
