// game_object.h -- a scene object: name, tag, layer, active flag, transform and an
// ordered list of components.
//
// Objects are owned by their parent's transform, or by their scene when they are at
// the root. Everything else refers to them through Handle<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace gr {

class Component;
class Engine;
class Scene;
struct Collision;
class Collider;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  bool destroyed() const { return destroyed_; }  // destroy was asked for
  Handle<GameObject> handle() { return Handle<GameObject>(this); }

  // Adding a component runs its "when created" and enable hooks at once when the
  // object is active (and the object is not still being built from data).
  template <class T>
  T* addComponent();
  Component* addComponent(const std::string& typeName);
  Component* addComponent(std::shared_ptr<Component> component);

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Depth first, own object first, active objects only unless includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  // Contact events from the physics subsystem.
  void sendCollisionEnter(const Collision& c);
  void sendCollisionExit(const Collision& c);
  void sendTriggerEnter(Collider& other);
  void sendTriggerExit(Collider& other);

  // Depth-first visit of this object and its descendants.
  template <class F>
  void visit(F&& f);

 private:
  friend class Engine;
  friend class SceneBuilder;
  friend class SceneManager;
  friend class Transform;
  friend class Lifecycle;
  friend class Component;

  Engine* engine_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  bool building_ = false;  // built from data: hooks wait until the whole file is in place
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* GameObject::addComponent() {
  return static_cast<T*>(addComponent(std::make_shared<T>()));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (const auto& child : transform_.children_)
    if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto* t : getComponents<T>()) out.push_back(t);
  for (const auto& child : transform_.children_)
    for (auto* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<T>()) return c;
  return nullptr;
}

template <class F>
void GameObject::visit(F&& f) {
  f(*this);
  // Children can be added while visiting; index to stay valid.
  for (std::size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->visit(f);
}

}  // namespace gr
