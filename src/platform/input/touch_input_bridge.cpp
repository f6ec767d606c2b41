// touch_input_bridge.cpp -- hold routines of the on-screen controls.
#include "platform/input/touch_input_bridge.h"

#include "platform/core/engine.h"

namespace gr {

// Runs one routine per held control and takes its being alive as permission to feed. beginHold
// starts the routine and records its id, holding checks that id against the running routines, and
// the routine ends itself once the control is gone or its finger is up.
Routine TouchInputBridge::Hold(Handle<Component> control) {
  for (;;) {
    auto* c = dynamic_cast<TouchHeldControl*>(control.get());
    if (!c || !c->touchHeld()) co_return;
    co_await nextFrame();
  }
}

void TouchInputBridge::beginHold(Component& control) {
  endHold(control);
  const RoutineId id = startRoutine(Hold(Handle<Component>(&control)));
  if (id) holds_.push_back({Handle<Component>(&control), id});
}

bool TouchInputBridge::holding(const Component& control) const {
  if (!isActiveAndEnabled()) return false;
  for (const auto& h : holds_)
    if (h.control.get() == &control) return engine().routines().isRunning(h.routine);
  return false;
}

void TouchInputBridge::endHold(const Component& control) {
  std::erase_if(holds_, [&](const HoldEntry& h) {
    // Entries whose control no longer exists are dropped too, whichever control is ending; their
    // routines stop by themselves on the null handle.
    if (h.control.get() != &control && h.control) return false;
    if (h.control) stopRoutine(h.routine);
    return true;
  });
}

std::size_t TouchInputBridge::heldCount() const {
  std::size_t n = 0;
  for (const auto& h : holds_) n += engine().routines().isRunning(h.routine) ? 1 : 0;
  return n;
}

}  // namespace gr
