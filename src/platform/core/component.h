// component.h -- the base of every behaviour attached to a scene object.
//
// Components override only the hooks they need; the engine calls them in one fixed
// order (see engine.cpp). Hooks of inactive objects and disabled components do not
// run. A component belongs to exactly one object for its whole life; it is freed at
// the end of the frame in which it (or its object) was destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/contact.h"
#include "platform/core/routine.h"

namespace gr {

class Engine;
class GameObject;
class Transform;
class ComponentType;
struct Time;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies the fields a subclass holds; identity and life state start afresh.
  Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  const std::string& typeName() const;
  const ComponentType* type() const { return type_; }

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  T* getComponentInParent() const;

  // Timed routines hosted by this component: they end when it is disabled or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Scheduling by operation name, on game time.
  void invoke(const std::string& method, float delay);
  void invokeRepeating(const std::string& method, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(const std::string& method);
  bool isInvoking(const std::string& method) const;

  // Calls one of this component's registered operations by name; false when unknown.
  bool callMethod(const std::string& method);

 protected:
  virtual void awake() {}  // when created (first activation)
  virtual void onEnable() {}
  virtual void start() {}  // when it first runs, before its first frame
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

 private:
  friend class Lifecycle;
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // onEnable ran without a matching onDisable
  bool destroyed_ = false;        // destroy was asked for
  std::size_t slot_ = 0;          // index in the engine's component list
};

}  // namespace gr

#include "platform/core/game_object.h"

namespace gr {
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren() const {
  return owner_->getComponentInChildren<T>();
}
template <class T>
T* Component::getComponentInParent() const {
  return owner_->getComponentInParent<T>();
}
}  // namespace gr
