// lifecycle.cpp -- hook calls and their guards.
#include "platform/core/lifecycle.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace gr {

// Calls the component hooks and keeps the flags that decide which hook may run. A component is
// awoken once, may then be enabled and disabled many times, is started once, and ends in
// destroyComponent(). Each flag is set before its hook, so a hook that leads back here doesn't run
// twice. The tree walks apply these steps to an object's components first and then to its
// children.
void Lifecycle::awakeAndEnable(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // Tested again after awake(), which may have disabled or destroyed the component or switched its
  // object off.
  if (c.enabled_ && !c.enabledNotified_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
    c.enabledNotified_ = true;
    c.onEnable();
  }
}

void Lifecycle::disable(Component& c) {
  // Pairs each onDisable() with an earlier onEnable(), so a second call does nothing.
  if (!c.enabledNotified_) return;
  c.enabledNotified_ = false;
  c.engine().routines().stopAll(c);
  c.onDisable();
}

void Lifecycle::activate(GameObject& root) {
  if (!root.activeInHierarchy() || root.building_) return;
  // Hooks may add components or children: walk by index.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    // The copy keeps the component alive if its own hook removes it from the list.
    std::shared_ptr<Component> keep = root.components_[i];
    awakeAndEnable(*keep);
    if (!root.activeInHierarchy()) return;  // a hook switched the object off
  }
  for (std::size_t i = 0; i < root.transform_.children_.size(); ++i) {
    std::shared_ptr<GameObject> child = root.transform_.children_[i];
    activate(*child);
  }
}

void Lifecycle::deactivate(GameObject& root) {
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    std::shared_ptr<Component> keep = root.components_[i];
    disable(*keep);
  }
  for (std::size_t i = 0; i < root.transform_.children_.size(); ++i) {
    std::shared_ptr<GameObject> child = root.transform_.children_[i];
    deactivate(*child);
  }
}

void Lifecycle::destroyComponent(Component& c) {
  Engine& e = c.engine();
  // Set before any hook, so awakeAndEnable() can't enable the component again from onDisable().
  c.destroyed_ = true;
  disable(c);
  // Needed besides the stop in disable(), which returns early for a component that wasn't enabled
  // and runs before onDisable(), where a routine could still be started.
  e.routines().stopAll(c);
  e.invokes().cancel(c);
  // A component that never awoke gets no onDestroy().
  if (c.awoken_) c.onDestroy();
  e.unregisterComponent(c);
}

void Lifecycle::destroyTree(GameObject& root) {
  root.destroyed_ = true;
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    std::shared_ptr<Component> keep = root.components_[i];
    if (keep->owner_ == &root) destroyComponent(*keep);
  }
  for (std::size_t i = 0; i < root.transform_.children_.size(); ++i) {
    std::shared_ptr<GameObject> child = root.transform_.children_[i];
    destroyTree(*child);
  }
}

bool Lifecycle::wantsStart(const Component& c) {
  return c.awoken_ && !c.started_ && !c.destroyed_ && !c.owner_->destroyed_ && c.enabled_ &&
         c.owner_->activeInHierarchy();
}

bool Lifecycle::runs(const Component& c) {
  return c.started_ && !c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy();
}

void Lifecycle::start(Component& c) {
  c.started_ = true;
  c.start();
}
void Lifecycle::fixedUpdate(Component& c) {
  c.fixedUpdate();
}
void Lifecycle::update(Component& c) {
  c.update();
}
void Lifecycle::lateUpdate(Component& c) {
  c.lateUpdate();
}

void Lifecycle::collisionEnter(Component& c, const Collision& col) {
  // Asks for awoken_ but not started_, so a contact can arrive before start(). The three hooks
  // below keep the same rule.
  if (c.enabled_ && c.awoken_ && !c.destroyed_) c.onCollisionEnter(col);
}
void Lifecycle::collisionExit(Component& c, const Collision& col) {
  if (c.enabled_ && c.awoken_ && !c.destroyed_) c.onCollisionExit(col);
}
void Lifecycle::triggerEnter(Component& c, Collider& other) {
  if (c.enabled_ && c.awoken_ && !c.destroyed_) c.onTriggerEnter(other);
}
void Lifecycle::triggerExit(Component& c, Collider& other) {
  if (c.enabled_ && c.awoken_ && !c.destroyed_) c.onTriggerExit(other);
}

}  // namespace gr
