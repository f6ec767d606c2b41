// animator_controller.h -- animation data: clips of keyframed property tracks with
// events, and the states, parameters and transitions an Animator plays them by.
//
// A controller file (content/animations/NAME.json, or the same object inline in an
// Animator's "controller" field):
//   {
//     "parameters": {"FadeOut": "trigger", "FadeIn": "trigger", "FadeController": "bool"},
//     "start": "Hidden",
//     "clips": {
//       "Hidden": {"tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0]]}]},
//       "FadeOut": {"length": 0.6, "tracks": [
//           {"target": "Cover", "property": "CanvasGroup.alpha", "ease": "smooth", "keys": [[0, 0], [0.6, 1]]}],
//         "events": [{"time": 0.6, "method": "OnfadeComplete"}]},
//       "Pulse": {"loop": true, "speed": 1, "tracks": [
//           {"property": "Transform.localScale", "keys": [[0, 1], [0.5, 1.1], [1, 1]]}]}
//     },
//     "transitions": [
//       {"from": "any", "to": "FadeOut", "trigger": "FadeOut"},
//       {"from": "Shown", "to": "Faded", "when": {"FadeController": true}},
//       {"from": "Pop", "to": "Idle", "atEnd": true}
//     ]
//   }
// Each clip is also a state of the same name. Keys are [time, value] with the value a
// number, an array, or a "#rrggbb(aa)" colour; one number sets every component of a
// vector property (uniform scale). "target" is a child path of the animator's object
// ("" = the object itself); "relative": true adds the keys to the value the property
// had when the state began (moves). Eases: linear, smooth, easeIn, easeOut, back
// (overshoots: pops), step. A clip's length defaults to its last key or event. Events
// call the named operation, with an optional "arg", on the components of the
// animator's own object. A transition from "any" does not re-enter the state it
// leads to unless "canRestart" is true. Triggers stay set until a transition uses them.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/reflection.h"

namespace gr {

struct AnimatedProperty;

enum class Ease { Linear, Smooth, EaseIn, EaseOut, Back, Step };

struct Keyframe {
  float time = 0.0f;
  float value[4] = {0, 0, 0, 0};
};

struct AnimationTrack {
  std::string target;  // child path; empty: the animator's object
  const AnimatedProperty* property = nullptr;
  Ease ease = Ease::Linear;
  bool relative = false;
  std::vector<Keyframe> keys;  // sorted by time

  // The value at time t (clamped to the first and last key).
  void sample(float t, float* out) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string method;
  MethodArg arg;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorParameter {
  enum class Type { Trigger, Bool };
  Type type = Type::Trigger;
  bool defaultValue = false;
};

struct AnimatorTransition {
  std::string from;  // a state name, or empty for any state
  std::string to;
  std::string trigger;                             // empty: none needed
  std::vector<std::pair<std::string, bool>> when;  // bool conditions
  bool atEnd = false;                              // the state's clip has played out
  bool canRestart = false;
};

struct AnimatorController {
  std::map<std::string, AnimationClip> clips;
  std::map<std::string, AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  std::string start;  // empty: no state until play() or a transition from any

  const AnimationClip* clip(const std::string& name) const;
};

// Parses a controller; false with `error` naming `where` (unless empty) and the JSON path.
bool parseAnimatorController(const nlohmann::json& doc, const std::string& where, AnimatorController& out,
                             std::string& error);

float applyEase(Ease ease, float t);

// The controllers of content/animations/, read once per process.
class AnimationLibrary {
 public:
  static AnimationLibrary& global();
  std::shared_ptr<const AnimatorController> find(const std::string& contentDir, const std::string& name,
                                                 std::string& error);

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> byFile_;
};

}  // namespace gr
