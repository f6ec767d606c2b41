// physics.cpp -- the subsystem's face: finding it, queries, and the frame hooks.
#include "platform/physics/physics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace gr {

// Passes the engine's calls and game code's questions on to the one PhysicsWorld it owns, where
// the work is done. Construction registers the components that are already enabled, so those older
// than the subsystem take part too. From then on the engine drives it through two hooks: fixedStep
// advances the world and scenesReplaced builds it afresh. The two queries settle the trigger
// choice here and hand the world a plain yes or no.
Physics::Physics(Engine& engine) : world_(std::make_unique<PhysicsWorld>(engine)) {
  world_->adoptExisting();
}

// Defaulted here rather than in the header, because destroying the unique_ptr needs the complete
// PhysicsWorld type.
Physics::~Physics() = default;

Physics* Physics::find(const Engine& engine) {
  return engine.subsystem<Physics>();
}

Physics& Physics::of(const Engine& engine) {
  Physics* p = find(engine);
  if (!p) {
    std::fprintf(stderr, "gemroll: physics was asked for, but the physics subsystem was never added to the engine\n");
    std::abort();
  }
  return *p;
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
  const bool t = triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
  return world_->raycast(origin, direction, maxDistance, layerMask, t);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, int layerMask, QueryTriggers triggers) {
  const bool t = triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
  return world_->overlapSphere(centre, radius, layerMask, t);
}

Vec3 Physics::gravity() const {
  return world_->gravity();
}
void Physics::setGravity(Vec3 g) {
  world_->setGravity(g);
}
int Physics::bodyCount() const {
  return world_->bodyCount();
}
int Physics::colliderCount() const {
  return world_->colliderCount();
}
std::uint64_t Physics::stepCount() const {
  return world_->stepCount();
}

void Physics::fixedStep(Engine&, float dt) {
  world_->step(dt);
}
void Physics::scenesReplaced(Engine&) {
  world_->rebuild();
}

}  // namespace gr
