// physics.h -- the physics subsystem: one Bullet world stepped with the engine's fixed
// step, and the queries game code asks of it.
//
// Add it once to an engine, before scenes load:
//   engine.addSubsystem<gr::Physics>(engine);
// and find it from a component with Physics::of(engine()).
//
// Every physics step (1/60 s of game time; none while the time scale is 0): bodies
// moved by code are synced, continuous forces applied, the world stepped with gravity
// (0, -9.81, 0), poses written back to the transforms, then contact events sent, leave
// events before enter events, each list in the order the colliders were enabled. The
// same inputs give bit-identical results; the world is rebuilt fresh whenever a scene
// load replaces the open scenes.
//
// Queries see colliders where their transforms are now, and only those enabled now;
// a change to a collider's size or trigger fields takes effect at the next step. Ray
// casts do not see a collider that contains the ray's origin.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/subsystem.h"
#include "platform/physics/physics_layers.h"

namespace gr {

class Engine;
class Collider;
class Rigidbody;
class GameObject;
class PhysicsWorld;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  // of the surface hit, facing the ray
  float distance = 0.0f;          // from the origin, along the ray
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
  GameObject* gameObject() const;  // the collider's object
};

class Physics : public Subsystem {
 public:
  explicit Physics(Engine& engine);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  static Physics* find(const Engine& engine);
  // The engine's physics; stops the program with a message when it was never added.
  static Physics& of(const Engine& engine);

  // The nearest collider hit by the ray from `origin` along `direction` (any length)
  // within `maxDistance`, on the layers of `layerMask`.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 10000.0f,
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider whose shape overlaps the sphere, in the order the colliders were
  // enabled.
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Whether queries see trigger colliders when they do not say (true by default).
  bool queriesHitTriggers = true;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // How much the world holds (for tools, tests and benchmarks).
  int bodyCount() const;
  int colliderCount() const;
  std::uint64_t stepCount() const;

  PhysicsWorld& world() { return *world_; }

  void fixedStep(Engine& engine, float dt) override;
  void scenesReplaced(Engine& engine) override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace gr
