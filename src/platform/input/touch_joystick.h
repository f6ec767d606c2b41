// touch_joystick.h -- the on-screen joystick: a base and a knob dragged by a finger
// (or the mouse), feeding two axes of the input registry.
//
// The value is the knob's offset from the base centre over the travel (canvas
// units: `movementRange` x the size scale / `sensitivity`), capped at length 1, with
// screen up as +vertical. Inside `deadZone` (a fraction of the range, measured on the
// length) it reads exactly 0, and so does a released joystick. `axes` limits it to
// one axis. A `floating` joystick catches presses anywhere in its half of the screen
// (below the top quarter, where the pause button and the counters sit) and puts its
// base where the finger lands, so values and dead zone are measured from there; at
// rest it is drawn at its own place.
#pragma once

#include <string>

#include "platform/core/field_codec.h"
#include "platform/input/touch_control.h"

namespace gr {

enum class JoystickAxes { Both, Horizontal, Vertical };

template <>
struct FieldCodec<JoystickAxes> {
  static void read(const nlohmann::json& j, JoystickAxes& out, LoadContext& ctx);
  static void remap(JoystickAxes&, const CloneMap&) {}
};

class TouchJoystick : public TouchControl {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  JoystickAxes axes = JoystickAxes::Both;
  float movementRange = 110.0f;
  float deadZone = 0.1f;
  float knobSize = 0.45f;    // knob diameter as a fraction of the control's size
  float sensitivity = 1.0f;  // > 1: less travel for a full value
  bool floating = false;
  Color baseColor{0.0f, 0.0f, 0.0f, 0.3f};
  Color ringColor{1.0f, 1.0f, 1.0f, 0.55f};
  Color knobColor{1.0f};

  Vec2 value() const { return value_; }      // after the dead zone, what the axes get
  Vec2 knobOffset() const { return knob_; }  // before the dead zone, canvas units / range
  // Where the base is centred on screen: where the finger landed while a floating
  // joystick is held, its own rectangle's centre otherwise.
  Vec2 baseCentre() const;

  bool catchesAt(const ScreenRect& rect, Vec2 point, Vec2 screen) const override;
  void paint(UiPainter& painter, const UiDrawState& state) override;

 protected:
  void pressed(const PointerEvent& e) override;
  void dragged(const PointerEvent& e) override;
  void released() override;

 private:
  void follow(Vec2 screenPoint);
  float travel() const;         // canvas units for a full value
  std::optional<Vec2> landed_;  // screen point where a floating press began
  Vec2 knob_{0.0f};
  Vec2 value_{0.0f};
};

}  // namespace gr
