// input_registry.h -- the virtual input registry: named axes and buttons that the
// game reads, fed by the keyboard, game pads and the on-screen touch controls.
//
// Keys and pad buttons feed it through the engine's ActionBindings (players may
// rebind them; a change applies at once, even to a key held across it). Everything
// that feeds it is a *source* with its own id; a name is the combination
// of its sources (a button is held while any source holds it, an axis reads the
// source with the largest deflection). Feeds are latched once per frame, right after
// the frame's platform events (afterEvents), so every reader of a frame sees the
// same values:
//   - getButtonDown is true in exactly one frame per press: the frame whose event
//     phase delivered the press (a press fed later in a frame, e.g. from a
//     component's update, shows in the next frame). A press and release between two
//     latches still gives one down frame, with the button held in that frame.
//   - getAxisRaw is the unsmoothed value; getAxis smooths digital feeds (keys, d-pad)
//     like a classic game input manager: towards the target at `sensitivity` units
//     per real second, back to 0 at `gravity` units per second, jumping to 0 first
//     when the direction reverses (`snap`). Analogue feeds (touch joystick, stick)
//     pass through unsmoothed: they have dead zones of their own, so a released
//     joystick reads exactly 0 in both calls at once. Smoothing runs on real time.
//   - a name that nothing feeds reads 0 and never goes down.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/action_bindings.h"
#include "platform/core/math.h"
#include "platform/core/subsystem.h"

namespace gr {

class Engine;
struct PlatformEvent;

class InputRegistry : public Subsystem {
 public:
  using SourceId = std::uint32_t;
  static constexpr SourceId kKeyboard = 1;
  static constexpr SourceId kGamepad = 2;
  static constexpr SourceId kFirstControlSource = 100;  // newSource() hands out ids from here

  struct AxisSettings {
    float gravity = 3.0f;      // units per second back to 0 when no digital input
    float sensitivity = 3.0f;  // units per second towards a digital target
    bool snap = true;          // a reversed direction starts from 0
  };

  InputRegistry();

  // The registry of an engine (null when the app runs without one).
  static InputRegistry* of(const Engine& engine);

  // --- reading: the values latched for this frame ---------------------------
  float getAxis(const std::string& name) const;
  float getAxisRaw(const std::string& name) const;
  bool getButton(const std::string& name) const;
  bool getButtonDown(const std::string& name) const;
  bool getButtonUp(const std::string& name) const;

  // --- feeding ---------------------------------------------------------------
  SourceId newSource();
  // An analogue value of `source` for an axis, -1..1 (clamped); 0 removes the feed.
  void setAxis(SourceId source, const std::string& axis, float value);
  // A digital target (key-like) of `source` for an axis: smoothed by getAxis.
  void setDigitalAxis(SourceId source, const std::string& axis, float value);
  void pressButton(SourceId source, const std::string& name);
  void releaseButton(SourceId source, const std::string& name);
  bool holds(SourceId source, const std::string& name) const;
  // Everything the source feeds: its axes to 0, its buttons up.
  void releaseSource(SourceId source);
  // Every source (focus lost: no key or finger is held any more).
  void releaseAll();
  // While blocked (a full-screen ad over the game), keys and pads feed nothing and
  // whatever was held is let go; a key still down afterwards must be pressed again.
  void setBlocked(bool blocked);
  bool blocked() const { return blocked_; }

  // --- settings ---------------------------------------------------------------
  void setAxisSettings(const std::string& axis, AxisSettings settings);
  AxisSettings axisSettings(const std::string& axis) const;
  float gamepadDeadZone() const { return padDeadZone_; }
  void setGamepadDeadZone(float radius) { padDeadZone_ = std::clamp(radius, 0.0f, 0.95f); }

  // --- subsystem hooks ------------------------------------------------------
  void handleEvent(Engine& engine, const PlatformEvent& event) override;
  void afterEvents(Engine& engine) override;
  void scenesReplaced(Engine& engine) override;

  // The latch with an explicit frame and real-time step (tests and tools).
  void latch(std::uint64_t frame, float realDelta);

 private:
  struct Axis {
    std::map<SourceId, float> analog;
    std::map<SourceId, float> digital;
    float raw = 0.0f;
    float smoothedDigital = 0.0f;
    float value = 0.0f;
    AxisSettings settings;
  };
  struct Button {
    std::set<SourceId> holders;
    bool pressedSinceLatch = false;
    bool held = false;
    std::uint64_t downFrame = 0;
    std::uint64_t upFrame = 0;
  };

  Axis& axisNamed(const std::string& name);
  Button& buttonNamed(const std::string& name);
  void keyChanged(const std::string& key, bool down);
  void padButtonChanged(const std::string& button, bool down);
  void padStickChanged(int axis, float value);
  void refreshDeviceFeeds();
  // Reads the engine's table from now on; refreshes the feeds when it changed.
  void followBindings(const Engine& engine);
  static void stepSmoothing(Axis& a, float dt);

  std::map<std::string, Axis> axes_;
  std::map<std::string, Button> buttons_;
  std::set<std::string> keysHeld_;
  std::set<std::string> padButtonsHeld_;
  Vec2 padStick_{0.0f};
  float padDeadZone_ = 0.2f;
  bool blocked_ = false;
  const ActionBindings* bindings_ = &ActionBindings::defaults();
  std::uint64_t bindingsVersion_ = 0;
  SourceId nextSource_ = kFirstControlSource;
  std::uint64_t frame_ = 0;  // the frame of the last latch
};

// Unity-style shorthands on the current engine's registry (0 / false without one).
namespace Input {
float getAxis(const std::string& name);
float getAxisRaw(const std::string& name);
bool getButton(const std::string& name);
bool getButtonDown(const std::string& name);
bool getButtonUp(const std::string& name);
}  // namespace Input

}  // namespace gr
