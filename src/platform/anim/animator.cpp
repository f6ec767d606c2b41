// animator.cpp -- states, transitions, track application and clip events.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/animated_property.h"
#include "platform/core/engine.h"
#include "platform/core/json_document.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace gr {

// Plays the clips of a controller, found by name in the library or written inline, as states. Each
// lateUpdate() keeps one order: start if needed, take at most one transition, move the clock,
// apply the tracks, fire the events passed. enter() is the one way into a state; it resets the
// clock, the fresh flag and the bound targets, which match the clip's tracks by index. play()
// enters a state at once, while a trigger waits for the next lateUpdate().
void FieldCodec<AnimatorControllerRef>::read(const nlohmann::json& j, AnimatorControllerRef& out, LoadContext& ctx) {
  std::string error;
  if (j.is_string()) {
    out.name = j.get<std::string>();
    out.controller = AnimationLibrary::global().find(ctx.engine().contentDir(), out.name, error);
    if (!out.controller) ctx.fail(error);
    return;
  }
  if (j.is_object()) {
    auto c = std::make_shared<AnimatorController>();
    if (!parseAnimatorController(j, "", *c, error)) ctx.fail(error);  // ctx names the file and place
    out.name = "(inline)";
    out.controller = std::move(c);
    return;
  }
  ctx.fail("expected an animation name (content/animations/) or an inline controller, found " + jsonTypeName(j));
}

// On an unknown word, out keeps the value it had and the failure goes to the context.
void FieldCodec<AnimatorUpdateMode>::read(const nlohmann::json& j, AnimatorUpdateMode& out, LoadContext& ctx) {
  if (j == "normal")
    out = AnimatorUpdateMode::Normal;
  else if (j == "unscaledTime")
    out = AnimatorUpdateMode::UnscaledTime;
  else
    ctx.fail("expected \"normal\" or \"unscaledTime\", found " + jsonExcerpt(j));
}

// The state and bound targets belong to the old controller and are dropped; the new start state is
// entered by the next ensureStarted(). Triggers and bools already set carry over by name.
void Animator::setController(std::shared_ptr<const AnimatorController> c, const std::string& name) {
  controller = AnimatorControllerRef{name, std::move(c)};
  started_ = false;
  state_.clear();
  bound_.clear();
}

void Animator::warnUnknown(const std::string& name) const {
  std::fprintf(stderr, "gemroll: animator on \"%s\" (%s): no parameter \"%s\"\n", gameObject().name().c_str(),
               controller.name.c_str(), name.c_str());
}

void Animator::ensureStarted() {
  // Without a controller started_ stays false, so one assigned later still gets its start.
  if (started_ || !controller.controller) return;
  started_ = true;
  for (const auto& [name, p] : controller.controller->parameters)
    if (p.type == AnimatorParameter::Type::Bool && !bools_.count(name)) bools_[name] = p.defaultValue;
  if (state_.empty() && !controller.controller->start.empty()) enter(controller.controller->start);
}

void Animator::setTrigger(const std::string& name) {
  const AnimatorController* c = controller.controller.get();
  // The default-built iterator only gives both branches one type; with no controller, the test
  // below stops at !c and never compares it.
  auto it = c ? c->parameters.find(name) : decltype(c->parameters.end()){};
  if (!c || it == c->parameters.end() || it->second.type != AnimatorParameter::Type::Trigger) {
    warnUnknown(name);
    return;
  }
  // Stays set across frames until a transition uses it or resetTrigger() removes it.
  triggers_[name] = true;
}

void Animator::resetTrigger(const std::string& name) {
  triggers_.erase(name);
}

bool Animator::triggerSet(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

void Animator::setBool(const std::string& name, bool value) {
  const AnimatorController* c = controller.controller.get();
  auto it = c ? c->parameters.find(name) : decltype(c->parameters.end()){};
  if (!c || it == c->parameters.end() || it->second.type != AnimatorParameter::Type::Bool) {
    warnUnknown(name);
    return;
  }
  ensureStarted();
  bools_[name] = value;
}

// Before the animator has started, bools_ may lack the name, so the controller's default answers
// instead.
bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  if (it != bools_.end()) return it->second;
  const AnimatorController* c = controller.controller.get();
  if (!c) return false;
  auto p = c->parameters.find(name);
  return p != c->parameters.end() && p->second.defaultValue;
}

const AnimationClip* Animator::currentClip() const {
  return controller.controller && !state_.empty() ? controller.controller->clip(state_) : nullptr;
}

bool Animator::hasClip(const std::string& clip) const {
  return controller.controller && controller.controller->clip(clip);
}

float Animator::clipLength(const std::string& clip) const {
  const AnimationClip* c = controller.controller ? controller.controller->clip(clip) : nullptr;
  return c ? c->length : 0.0f;
}

float Animator::clipSpeed(const std::string& clip) const {
  const AnimationClip* c = controller.controller ? controller.controller->clip(clip) : nullptr;
  // An unknown clip gives 1, the neutral speed, where clipLength() gives 0.
  return c ? c->speed : 1.0f;
}

bool Animator::isPlaying() const {
  const AnimationClip* c = currentClip();
  return c && (c->loop || stateTime_ < c->length);
}

void Animator::play(const std::string& clip) {
  if (!hasClip(clip)) {
    std::fprintf(stderr, "gemroll: animator on \"%s\" (%s): no clip \"%s\"\n", gameObject().name().c_str(),
                 controller.name.c_str(), clip.c_str());
    return;
  }
  ensureStarted();
  enter(clip);
}

void Animator::enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0.0f;
  freshState_ = true;
  bound_.clear();
  const AnimationClip* c = currentClip();
  if (!c) return;
  for (const AnimationTrack& t : c->tracks) {
    Bound b;
    GameObject* o = &gameObject();
    if (!t.target.empty()) {
      Transform* found = transform().find(t.target);
      o = found ? &found->gameObject() : nullptr;
    }
    b.object = Handle<GameObject>(o);
    // A relative track adds to the value the object has on entry: a base of 2 and a sample of 0.5
    // give 2.5. Entering again while the object is displaced takes the displaced value as the new
    // base.
    if (o && t.relative) t.property->get(*o, b.base);
    // Pushed even when the target was not found, because applyTracks() pairs tracks and targets by
    // index.
    bound_.push_back(b);
  }
}

bool Animator::evaluateTransitions() {
  // The list order is the priority: the first transition that passes every test is taken.
  for (const AnimatorTransition& t : controller.controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    // An empty from matches any state, so without this test the transition could restart its own
    // target on every frame.
    if (t.from.empty() && t.to == state_ && !t.canRestart) continue;
    if (!t.trigger.empty() && !triggerSet(t.trigger)) continue;
    bool ok = true;
    for (const auto& [name, value] : t.when) ok = ok && getBool(name) == value;
    if (!ok) continue;
    if (t.atEnd) {
      const AnimationClip* c = currentClip();
      // A looping clip of positive length is wrapped below its length each frame, so an atEnd
      // transition out of it does not come due.
      if (!c || stateTime_ < c->length) continue;
    }
    // Used up only when the transition is taken; if another condition blocks it, the trigger waits
    // for a later frame.
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    enter(t.to);
    return true;
  }
  return false;
}

void Animator::applyTracks() {
  const AnimationClip* c = currentClip();
  if (!c) return;
  // At time 5 in a clip of length 2, a loop samples at 1 and a one-shot holds its last moment, 2.
  const float t = c->loop && c->length > 0.0f ? std::fmod(stateTime_, c->length) : std::min(stateTime_, c->length);
  for (std::size_t i = 0; i < c->tracks.size() && i < bound_.size(); ++i) {
    GameObject* o = bound_[i].object.get();
    // The target was not found on entry or is gone since; the other tracks still play.
    if (!o) continue;
    const AnimationTrack& track = c->tracks[i];
    float v[4] = {0, 0, 0, 0};
    track.sample(t, v);
    if (track.relative)
      for (int k = 0; k < track.property->components; ++k) v[k] += bound_[i].base[k];
    track.property->set(*o, v);
  }
}

void Animator::fireEvents(float from, float to) {
  const AnimationClip* c = currentClip();
  if (!c || c->events.empty()) return;
  // The events passed in (from, to], on the clip's own time line (loops wrap).
  std::vector<std::pair<float, const AnimationEvent*>> due;  // occurrence time, event
  const float len = c->length;
  // The window leaves out its start, so an event at time 0 would be missed on entry, when from is
  // 0; the fresh flag lets it in once.
  const bool includeStart = freshState_;
  for (const AnimationEvent& e : c->events) {
    if (c->loop && len > 0.0f) {
      // Every occurrence e.time + n * len inside the window.
      const float first = std::floor(from / len) * len;
      // For length 1 and an event at 0.2, a step from 0.9 to 1.3 tries 0.2, which is already past,
      // then 1.2, which fires. A step longer than the clip fires the event once per loop.
      for (float at = first + e.time; at <= to; at += len)
        if (at > from || (includeStart && at == from)) due.emplace_back(at, &e);
    } else if ((e.time > from || (includeStart && e.time <= from)) && e.time <= to) {
      due.emplace_back(e.time, &e);
    }
  }
  // Stable, so events due at the same time run in the clip's order.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Handle<GameObject> self(&gameObject());
  for (const auto& [at, e] : due) {
    // Fetched again for each event, since the handler before it may have destroyed the object.
    GameObject* o = self.get();
    if (!o || o->destroyed()) return;
    const auto components = o->components();  // a handler may add or remove components
    for (const auto& comp : components) {
      const ComponentType* type = comp->type();
      if (!type || comp->destroyed()) continue;
      // Every component that registers the method is called; if none does, the event passes
      // silently.
      if (const MethodInfo* m = type->method(e->method)) m->call(*comp, e->arg);
    }
  }
}

void Animator::lateUpdate() {
  if (!controller.controller) return;
  ensureStarted();
  evaluateTransitions();
  // Read after the transition, which may have changed the state.
  const AnimationClip* c = currentClip();
  if (!c) return;
  const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  const float from = stateTime_;
  stateTime_ += dt * speed * c->speed;
  // A one-shot stops at its end: from 0.9 in a clip of length 1, a step of 0.3 gives 1.0, not 1.2.
  if (!c->loop) stateTime_ = std::min(stateTime_, std::max(c->length, from));
  const std::string state = state_;
  applyTracks();
  fireEvents(from, stateTime_);
  if (state_ != state) return;  // an event changed the state: that state starts afresh
  freshState_ = false;
  // Wrapped only after the events have fired: fireEvents() needs the unwrapped end, or a step
  // across the loop point would look like an empty window.
  if (c->loop && stateTime_ >= c->length) stateTime_ = std::fmod(stateTime_, c->length);
}

}  // namespace gr
