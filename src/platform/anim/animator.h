// animator.h -- plays the clips of an animator controller on its object and children.
//
// Triggers and bool parameters (setTrigger, setBool) move it between states as the
// controller's transitions say; play(name) jumps to a clip directly. It runs in the
// late-frame phase: transitions first, then time advances (game time, or real time
// with UpdateMode::UnscaledTime, which keeps fades running at time scale 0), then the
// tracks are applied and the events the clip passed are fired, in time order, on the
// components of this object that have the named operation.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/handle.h"

namespace gr {

// The "controller" field: a file name in content/animations/, or an inline object.
struct AnimatorControllerRef {
  std::string name;  // the file name, or "(inline)"
  std::shared_ptr<const AnimatorController> controller;
};

template <>
struct FieldCodec<AnimatorControllerRef> {
  static void read(const nlohmann::json& j, AnimatorControllerRef& out, LoadContext& ctx);
  static void remap(AnimatorControllerRef&, const CloneMap&) {}
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct FieldCodec<AnimatorUpdateMode> {
  static void read(const nlohmann::json& j, AnimatorUpdateMode& out, LoadContext& ctx);
  static void remap(AnimatorUpdateMode&, const CloneMap&) {}
};

class Animator : public Component {
 public:
  AnimatorControllerRef controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1.0f;

  void setController(std::shared_ptr<const AnimatorController> c, const std::string& name = "(code)");
  void setUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }

  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool triggerSet(const std::string& name) const;
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;

  // Starts a clip from its beginning (by its name), whatever the state was.
  void play(const std::string& clip);
  bool hasClip(const std::string& clip) const;
  float clipLength(const std::string& clip) const;  // seconds at speed 1; 0 when unknown
  float clipSpeed(const std::string& clip) const;   // the clip's own speed factor; 1 when unknown

  const std::string& currentState() const { return state_; }
  float stateTime() const { return stateTime_; }  // seconds into the current clip
  bool isPlaying() const;                         // a state is set and its clip has not played out (loops always play)

 protected:
  void lateUpdate() override;

 private:
  struct Bound {
    Handle<GameObject> object;
    float base[4] = {0, 0, 0, 0};
  };
  void ensureStarted();
  void enter(const std::string& state);
  bool evaluateTransitions();
  void applyTracks();
  void fireEvents(float from, float to);
  void warnUnknown(const std::string& name) const;
  const AnimationClip* currentClip() const;

  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string state_;
  float stateTime_ = 0.0f;
  bool started_ = false;
  bool freshState_ = false;   // entered this frame: events at time 0 still to fire
  std::vector<Bound> bound_;  // per track of the current clip
};

}  // namespace gr
