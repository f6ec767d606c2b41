// component.cpp -- component state changes and the calls it forwards to the engine.
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/reflection.h"

namespace gr {

// Reaches the engine through the owning object and hands timed work to its schedulers, passing
// itself as the host. Those calls dereference the owner unchecked, so they need a component
// already attached to an object; setEnabled and isActiveAndEnabled also work before that.
Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}
const Time& Component::time() const {
  return owner_->engine().time();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored; hooks wait while the object is being built, because the engine
  // activates the finished tree afterwards. A destroyed component gets no more hooks from here.
  if (!owner_ || owner_->building_ || destroyed_) return;
  if (enabled)
    Lifecycle::awakeAndEnable(*this);
  else
    Lifecycle::disable(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

const std::string& Component::typeName() const {
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

RoutineId Component::startRoutine(Routine routine) {
  return engine().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
  engine().routines().stop(id);
}
void Component::stopAllRoutines() {
  engine().routines().stopAll(*this);
}

void Component::invoke(const std::string& method, float delay) {
  // -1 takes the place of the rate that invokeRepeating passes.
  engine().invokes().add(*this, method, delay, -1.0f);
}
void Component::invokeRepeating(const std::string& method, float delay, float rate) {
  engine().invokes().add(*this, method, delay, rate);
}
void Component::cancelInvoke() {
  engine().invokes().cancel(*this);
}
void Component::cancelInvoke(const std::string& method) {
  engine().invokes().cancel(*this, method);
}
bool Component::isInvoking(const std::string& method) const {
  return engine().invokes().isInvoking(*this, method);
}

// True means the operation was found and called with an empty argument, not that it succeeded.
bool Component::callMethod(const std::string& method) {
  const MethodInfo* m = type_ ? type_->method(method) : nullptr;
  if (!m) return false;
  m->call(*this, MethodArg{});
  return true;
}

}  // namespace gr
