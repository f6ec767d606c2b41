// physics_world.cpp -- the Bullet world itself, registration of components, and the
// order of one physics step.
#include "platform/physics/physics_world.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/rigidbody.h"

namespace gr {

namespace {

// Owns the life of the Bullet world and the records that tie components to it. Enabling or
// disabling a component only adds or marks a record and sets dirty flags; the Bullet objects
// follow at the next sync. Bullet objects lead back to their records through an ObjectLink in the
// user pointer, which the pair filter, the material callback and the queries all use. A step drops
// finished records, syncs, simulates, writes poses back and then sends contact events.
const ObjectLink* linkOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectLink*>(o->getUserPointer()) : nullptr;
}

bool isTriggerObject(const btCollisionObject* o) {
  return !o->hasContactResponse();
}

// Friction and bounciness of each new contact point, from the two colliders' materials.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const ColliderRecord* a = PhysicsWorld::colliderOf(w0->getCollisionObject(), index0);
  const ColliderRecord* b = PhysicsWorld::colliderOf(w1->getCollisionObject(), index1);
  // A side with no collider record counts as having the default material.
  const PhysicsMaterial ma = a ? a->material : PhysicsMaterial{};
  const PhysicsMaterial mb = b ? b->material : PhysicsMaterial{};
  cp.m_combinedFriction =
      combineMaterialValues(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
  cp.m_combinedRestitution = combineMaterialValues(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

}  // namespace

// Solids need a moving (dynamic) body on one side; triggers need a rigid body of any
// kind on one side. Parts of one body never meet.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const ObjectLink* l0 = linkOf(o0);
  const ObjectLink* l1 = linkOf(o1);
  if (!l0 || !l1) return true;
  // Both links name the same body record for a body's compound and for the triggers that follow
  // it.
  if (l0->body && l0->body == l1->body) return false;
  const bool body0 = l0->body != nullptr, body1 = l1->body != nullptr;
  if (isTriggerObject(o0) || isTriggerObject(o1)) return body0 || body1;
  // A kinematic body against static scenery, or against another kinematic body, gives false here;
  // a dynamic body on either side is enough for true.
  return (body0 && !l0->body->kinematic) || (body1 && !l1->body->kinematic);
}

ColliderRecord* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) {
  const ObjectLink* l = linkOf(object);
  if (!l) return nullptr;
  if (l->collider) return l->collider;
  // A compound has no single collider in its link, so the child index chooses one. `children` must
  // therefore keep the compound's child order.
  if (!l->body || childIndex < 0 || childIndex >= static_cast<int>(l->body->children.size())) return nullptr;
  return l->body->children[static_cast<std::size_t>(childIndex)];
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  // This is a Bullet global, shared by every world in the process, not a setting of this one.
  gContactAddedCallback = &combineMaterials;
  createBullet();
}

PhysicsWorld::~PhysicsWorld() {
  destroyBullet();
}

void PhysicsWorld::createBullet() {
  bullet_ = std::make_unique<Bullet>();
  btDiscreteDynamicsWorld& w = bullet_->world;
  // gravity_ lives outside the Bullet struct, so a value set by game code survives a rebuild.
  w.setGravity(toBt(gravity_));
  w.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
  w.setForceUpdateAllAabbs(false);  // statics and followers are updated when they move
  w.getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
}

void PhysicsWorld::destroyBullet() {
  if (!bullet_) return;
  // Bullet objects are taken down while their world still exists. The records stay, reset to an
  // unattached state, so that a later sync can build them again.
  for (const auto& b : bodies_) {
    teardownBody(*b);
    b->solids.clear();
    b->triggers.clear();
  }
  for (const auto& r : colliders_) {
    removeStatic(*r);
    r->shape = {};
    r->owner = nullptr;
    r->resolved = false;
    r->attached = false;
    r->childIndex = -1;
  }
  writeOrder_.clear();
  bullet_.reset();
}

void PhysicsWorld::rebuild() {
  // Contact handlers can cause a scene load while events are being sent. Tearing the world down
  // then would pull records from under the dispatch, so the request is only noted.
  if (dispatching_) {
    rebuildPending_ = true;
    return;
  }
  rebuildPending_ = false;
  destroyBullet();
  // Contacts of the old world are forgotten, and departed records go at once instead of waiting
  // for a step.
  pairs_.clear();
  colliders_.eraseIf([](const ColliderRecord& r) { return r.gone; });
  bodies_.eraseIf([](const BodyRecord& b) { return b.gone; });
  for (const auto& b : bodies_) b->needsRebuild = true;
  createBullet();
  structureDirty_ = true;
  ownershipDirty_ = true;
}

void PhysicsWorld::colliderEnabled(Collider& c) {
  // A non-zero id means already registered, so a repeated call changes nothing.
  if (c.link_.id != 0) return;
  auto r = std::make_unique<ColliderRecord>();
  // Colliders and bodies draw from one counter that starts at 1, which leaves 0 free to mean
  // unregistered.
  r->id = nextId_++;
  r->collider = &c;
  r->link.collider = r.get();
  c.link_.id = r->id;
  colliders_.add(std::move(r));
  structureDirty_ = true;
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  ColliderRecord* found = colliders_.find(c.link_.id);
  // Cleared at once, so enabling the component again before the next step makes a new record
  // beside the departing one.
  c.link_.id = 0;
  if (!found) return;
  ColliderRecord& r = *found;
  r.gone = true;
  r.keep.self = c.shared_from_this();
  if (r.owner && r.owner->rb) r.keep.body = r.owner->rb->shared_from_this();
  // Shared ownership of the object and all its ancestors keeps the raw pointers in this record
  // usable until it is erased.
  for (Transform* t = &c.transform(); t; t = t->parent()) r.keep.chain.push_back(t->gameObject().shared_from_this());
  structureDirty_ = true;
}

void PhysicsWorld::bodyEnabled(Rigidbody& rb) {
  if (rb.link_.id != 0) return;
  auto b = std::make_unique<BodyRecord>();
  b->id = nextId_++;
  b->rb = &rb;
  b->link.body = b.get();
  rb.link_.id = b->id;
  bodies_.add(std::move(b));
  structureDirty_ = true;
  ownershipDirty_ = true;
}

void PhysicsWorld::bodyDisabled(Rigidbody& rb) {
  BodyRecord* found = bodies_.find(rb.link_.id);
  rb.link_.id = 0;
  if (!found) return;
  BodyRecord& b = *found;
  b.gone = true;
  b.keep.self = rb.shared_from_this();
  for (Transform* t = &rb.transform(); t; t = t->parent()) b.keep.chain.push_back(t->gameObject().shared_from_this());
  structureDirty_ = true;
  ownershipDirty_ = true;
}

// Registers what was enabled before this world existed. Objects are visited in the engine's order,
// which thereby sets the ids and the order of later results.
void PhysicsWorld::adoptExisting() {
  engine_.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* col = dynamic_cast<Collider*>(c.get())) colliderEnabled(*col);
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) bodyEnabled(*rb);
    }
  });
}

bool PhysicsWorld::registered(const Collider& c) const {
  const ColliderRecord* r = colliders_.find(c.link_.id);
  return r && !r->gone;
}

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  bullet_->world.setGravity(toBt(g));
  // Bullet's world has the new value already; the flag leaves word for the later sync work that
  // gravity changed.
  gravityDirty_ = true;
}

int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (const auto& b : bodies_) n += b->gone ? 0 : 1;
  return n;
}

int PhysicsWorld::colliderCount() const {
  int n = 0;
  for (const auto& r : colliders_) n += r->gone ? 0 : 1;
  return n;
}

void PhysicsWorld::report(ColliderRecord& r, const std::string& problem) {
  // The flag belongs to the record, so a collider that is disabled and enabled again can report
  // once more.
  if (r.reported) return;
  r.reported = true;
  std::fprintf(stderr, "gemroll: physics: %s on \"%s\": %s\n", r.collider->typeName().c_str(),
               r.collider->gameObject().name().c_str(), problem.c_str());
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0.0f) return;
  // Runs before the sync, so records whose last events are out are dropped before anything new is
  // built.
  flushGone();
  sync(false);
  aabbsStale_ = false;
  prepareBodies(dt);
  // Zero substeps makes Bullet advance by exactly dt in one step, with no time carried over and no
  // interpolated poses.
  bullet_->world.stepSimulation(dt, 0, dt);
  ++steps_;
  aabbsStale_ = true;
  // Comes before the events, so that handlers see the transforms as this step left them.
  readBack();
  collectAndDispatch();
}

}  // namespace gr
