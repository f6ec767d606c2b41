// lifecycle.h -- the engine's side of the component hooks: the one place that calls
// them, so their order and their guards are written once.
#pragma once

namespace gr {

class Component;
class GameObject;
struct Collision;
class Collider;

class Lifecycle {
 public:
  // "When created" and enable hooks for every active object of a hierarchy.
  static void activate(GameObject& root);
  // Disable hooks for every object of a hierarchy that was running.
  static void deactivate(GameObject& root);
  static void awakeAndEnable(Component& c);
  static void disable(Component& c);
  // Disable and destroy hooks, routines and scheduled calls stopped, unregistered.
  static void destroyTree(GameObject& root);
  static void destroyComponent(Component& c);

  static void start(Component& c);
  static void fixedUpdate(Component& c);
  static void update(Component& c);
  static void lateUpdate(Component& c);
  static bool wantsStart(const Component& c);
  static bool runs(const Component& c);

  static void collisionEnter(Component& c, const Collision& col);
  static void collisionExit(Component& c, const Collision& col);
  static void triggerEnter(Component& c, Collider& other);
  static void triggerExit(Component& c, Collider& other);
};

}  // namespace gr
