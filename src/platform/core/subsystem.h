// subsystem.h -- an engine service that takes part in the frame loop (physics,
// rendering, audio, input, UI, animation).
//
// The engine calls the hooks of all subsystems in the order they were added; the
// frame order itself is written once, in engine.cpp.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gr {

class Engine;
struct PlatformEvent;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // 1. the frame begins: platform events are gathered (the window backend adds its own)
  virtual void beginFrame(Engine& /*engine*/) {}
  // 1. each platform event of this frame, in arrival order
  virtual void handleEvent(Engine& /*engine*/, const PlatformEvent& /*event*/) {}
  // 1. after all events: input state for this frame is final
  virtual void afterEvents(Engine& /*engine*/) {}
  // 3. once per physics step, after the components' physics-step hooks
  virtual void fixedStep(Engine& /*engine*/, float /*dt*/) {}
  // 5. after the components' late-frame hooks
  virtual void lateFrame(Engine& /*engine*/) {}
  // 6. draw (not called when headless)
  virtual void render(Engine& /*engine*/) {}
  // 7. the very end of the frame, after deferred destroys and scene swaps
  virtual void endFrame(Engine& /*engine*/) {}
  // all open scenes are about to be replaced by a new one (the old objects are gone)
  virtual void scenesReplaced(Engine& /*engine*/) {}
  // 7. a scene file prepared ahead (SceneManager::prepareScene) has been parsed: what it
  // will need can be made ready before it opens. `scene` stays valid for the call only.
  virtual void scenePrepared(Engine& /*engine*/, const nlohmann::json& /*scene*/) {}
};

}  // namespace gr
