// game_object.cpp -- activation, components and contact dispatch of an object.
#include "platform/core/game_object.h"

#include <cstdio>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/reflection.h"

namespace gr {

// Runs component hooks when an object's effective active state changes or a component is added,
// and passes contact events to the components. The effective state needs the object's own flag and
// that of each ancestor. While building_ is set, flags are stored and components registered, but
// neither setActive nor addComponent runs hooks.
GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components still registered (engine shutdown) are unregistered without hooks.
  for (auto& c : components_)
    if (!c->destroyed_) {
      c->destroyed_ = true;
      engine_->unregisterComponent(*c);
    }
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes, so hooks run only on a real change: switching on a child of an
  // inactive parent gives false before and after, and nothing runs.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (building_) return;
  const bool isActive = activeInHierarchy();
  if (wasActive && !isActive) Lifecycle::deactivate(*this);
  if (!wasActive && isActive) Lifecycle::activate(*this);
}

Component* GameObject::addComponent(std::shared_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  if (!c->type_) c->type_ = ComponentRegistry::global().byType(typeid(*c));
  components_.push_back(std::move(component));
  engine_->registerComponent(*c);
  // The component is already in the list and registered at this point, so its hooks can find it
  // through the object.
  if (!building_ && activeInHierarchy()) Lifecycle::awakeAndEnable(*c);
  return c;
}

Component* GameObject::addComponent(const std::string& typeName) {
  const ComponentType* t = ComponentRegistry::global().byName(typeName);
  if (!t) {
    std::fprintf(stderr, "gemroll: no component type named \"%s\"\n", typeName.c_str());
    return nullptr;
  }
  auto c = t->create();
  // Set here so that the other overload skips its lookup by C++ type.
  c->type_ = t;
  return addComponent(std::move(c));
}

namespace {
template <class F>
void forEachRunning(GameObject& o, const std::vector<std::shared_ptr<Component>>& comps, F&& f) {
  if (!o.activeInHierarchy()) return;
  // A callback may add or remove components; keep each alive while it runs.
  const std::size_t n = comps.size();
  // n is fixed at the start: with three components, a fourth added by a callback gets no call in
  // this round. The check against the current size covers a list that shrank.
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    std::shared_ptr<Component> keep = comps[i];
    f(*keep);
  }
}
}  // namespace

void GameObject::sendCollisionEnter(const Collision& col) {
  forEachRunning(*this, components_, [&](Component& c) { Lifecycle::collisionEnter(c, col); });
}
void GameObject::sendCollisionExit(const Collision& col) {
  forEachRunning(*this, components_, [&](Component& c) { Lifecycle::collisionExit(c, col); });
}
void GameObject::sendTriggerEnter(Collider& other) {
  forEachRunning(*this, components_, [&](Component& c) { Lifecycle::triggerEnter(c, other); });
}
void GameObject::sendTriggerExit(Collider& other) {
  forEachRunning(*this, components_, [&](Component& c) { Lifecycle::triggerExit(c, other); });
}

}  // namespace gr
