// touch_input_bridge.h -- the component on a controls group through which its
// on-screen joystick and buttons feed the input registry.
//
// Every press of a control runs as a timed routine of the bridge for as long as the
// finger stays down; the control feeds the registry only while that routine runs.
// So stopping the bridge's routines (stopAllRoutines, as a tutorial pop-up does, or
// disabling the bridge) cuts every held input at once: the control lets go of its
// axes and button, recentres, and ignores that finger until it is lifted and pressed
// again. Controls without a bridge above them feed the registry directly.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {

// What the bridge asks of a control it holds input for.
class TouchHeldControl {
 public:
  virtual ~TouchHeldControl() = default;
  virtual bool touchHeld() const = 0;  // the control's finger is still down
};

class TouchInputBridge : public Component {
 public:
  // A press of `control` begins: starts its hold routine.
  void beginHold(Component& control);
  // Whether the hold of `control` still runs (false once routines were stopped).
  bool holding(const Component& control) const;
  void endHold(const Component& control);
  std::size_t heldCount() const;

 private:
  Routine Hold(Handle<Component> control);
  struct HoldEntry {
    Handle<Component> control;
    RoutineId routine = 0;
  };
  std::vector<HoldEntry> holds_;
};

}  // namespace gr
