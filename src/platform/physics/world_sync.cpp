// world_sync.cpp -- keeping the Bullet world in step with the components: which body
// each collider belongs to, shapes, poses moved by code, field values, and writing the
// simulated poses back to the transforms.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gr {

namespace {

// Below these speeds (m/s, rad/s) for two seconds a body sleeps; low enough that a
// slowly rolling ball never stops by itself.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Bullet damps by v *= (1 - d)^dt; the engine's drag is v *= 1 / (1 + drag * dt) per step.
float bulletDamping(float drag, float dt) {
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. Drag 1 at dt 0.02 gives 1 / 1.02 per step,
  // which to the power 50 is about 0.372, so d is about 0.628. The answer depends on dt, so
  // prepareBodies also recomputes it when dt changes.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<float>(1.0 - std::pow(perStep, 1.0 / dt));
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

btVector3 clampSpin(btVector3 w, float maxSpeed) {
  const btScalar len = w.length();
  if (maxSpeed >= 0.0f && len > maxSpeed && len > 0.0f) w *= maxSpeed / len;
  return w;
}

// The inertia of the solid parts for a body of mass 1, sharing the mass by volume.
Vec3 unitInertia(const std::vector<ColliderRecord*>& children) {
  if (children.empty()) return Vec3(0.1f);  // a ball of diameter 1
  float total = 0.0f;
  for (const ColliderRecord* r : children) total += r->shape.volume;
  glm::mat3 sum(0.0f);
  for (const ColliderRecord* r : children) {
    // Volumes 3 and 1 get masses 0.75 and 0.25. If no part has volume, the mass is split evenly
    // instead of dividing by zero.
    const float m = total > 0.0f ? r->shape.volume / total : 1.0f / static_cast<float>(children.size());
    btVector3 li(0, 0, 0);
    r->shape.shape->calculateLocalInertia(m, li);
    const glm::mat3 rot = glm::mat3_cast(fromBt(r->local.getRotation()));
    glm::mat3 diag(0.0f);
    diag[0][0] = li.x();
    diag[1][1] = li.y();
    diag[2][2] = li.z();
    const Vec3 d = fromBt(r->local.getOrigin());
    // Turns the part's tensor into the body's frame, then adds the parallel-axis term for its
    // distance from the centre of mass: a mass of 0.5 at (1, 0, 0) adds 0.5 about y and z and
    // nothing about x. The local pose must already be relative to the centre of mass.
    sum += rot * diag * glm::transpose(rot) + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
  }
  // Only the diagonal is kept, as Bullet takes one inertia per body axis. The floor matters
  // because Bullet reads an inertia of 0 as an axis that cannot turn.
  return Vec3(std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f), std::max(sum[2][2], 1e-6f));
}

struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Bodies already awake are left alone, since activate would also reset their sleep timer.
    if (btRigidBody* body = btRigidBody::upcast(o))
      if (!body->isStaticOrKinematicObject() && !body->isActive()) body->activate();
    return true;
  }
};

}  // namespace

btTransform PhysicsWorld::colliderWorldPose(const Collider& c, Vec3 center) {
  const Transform& t = c.transform();
  return toBt(t.transformPoint(center), t.rotation());
}

void PhysicsWorld::wakeRegion(const btVector3& min, const btVector3& max) {
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  Waker waker;
  bullet_->broadphase.aabbTest(min - pad, max + pad, waker);
}

// Uses the box Bullet last stored, so waking both ends of a move takes one call before it and one
// after updateSingleAabb. An object not in the world has no handle and wakes nothing.
void PhysicsWorld::wakeAround(const btCollisionObject& o) {
  if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) wakeRegion(p->m_aabbMin, p->m_aabbMax);
}

void PhysicsWorld::flushGone() {
  bool any = false;
  // A gone record stays until exitsDone is set. Colliders hold bare pointers to their owner, so
  // these are cleared before the record is erased.
  for (const auto& b : bodies_)
    if (b->gone && b->exitsDone) {
      teardownBody(*b);
      for (const auto& r : colliders_)
        if (r->owner == b.get()) r->owner = nullptr;
      any = true;
    }
  if (any) {
    bodies_.eraseIf([](const BodyRecord& b) { return b.gone && b.exitsDone; });
    orderDirty_ = true;
  }
  for (const auto& r : colliders_)
    if (r->gone && r->exitsDone) removeStatic(*r);
  colliders_.eraseIf([](const ColliderRecord& r) { return r.gone && r.exitsDone; });
}

void PhysicsWorld::sync(bool forQuery) {
  // A query needs only poses and membership: when no transform has changed and nothing
  // joined or left since the last look, the world already stands as the scene does.
  const std::uint64_t changes = Transform::changeCount();
  if (!forQuery || changes != syncedChanges_ || structureDirty_ || ownershipDirty_)
    detectChanges(!forQuery);
  else
    moved_.clear();
  syncedChanges_ = changes;
  // Structure comes before moves, so that applyMoves works on the bodies that remain; the sort
  // comes last because both steps can set orderDirty_.
  syncStructure();
  applyMoves();
  if (orderDirty_) sortWriteOrder();
  // The step updates the boxes of what moved in it only when the next one starts.
  if (forQuery && aabbsStale_) {
    bullet_->world.updateAabbs();
    aabbsStale_ = false;
  }
}

// Only marks what must be done: needsRebuild, rebuild and resolved for syncStructure, teleported
// and moved_ for applyMoves. Materials, trigger flags and shape fields are compared only when full
// is set.
void PhysicsWorld::detectChanges(bool full) {
  moved_.clear();
  for (const auto& rp : colliders_) {
    ColliderRecord& r = *rp;
    if (r.gone || !r.resolved) continue;
    const Collider& c = *r.collider;
    if (full) r.material = c.material;
    if (full && (c.isTrigger != r.trigger || !(c.shapeDescription() == r.desc))) {
      // An owned shape feeds the body's compound, centre of mass and inertia, so the whole body is
      // rebuilt; a static collider is rebuilt alone.
      if (r.owner)
        r.owner->needsRebuild = true;
      else
        r.rebuild = true;
      structureDirty_ = true;
    }
    const std::uint64_t v = c.transform().version();
    if (r.owner) {
      // Moved inside its body, or taken out from under it: find its owner again.
      if (v - r.owner->rb->transform().version() != r.relVersion) {
        r.resolved = false;
        structureDirty_ = true;
      }
    } else if (v != r.version) {
      // Scale is baked into the shape, so a new scale needs a new shape; any other move only needs
      // a new pose.
      if (c.transform().lossyScale() != r.scale) {
        r.rebuild = true;
        structureDirty_ = true;
      } else {
        moved_.push_back(&r);
      }
    }
  }
  for (const auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (b.gone || !b.body || b.needsRebuild) continue;
    const Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematic) {
      b.needsRebuild = true;
      structureDirty_ = true;
      continue;
    }
    // buildBody, applyMoves and readBack store the version they leave behind, so a difference
    // means that something else moved the transform.
    if (rb.transform().version() == b.version) continue;
    b.teleported = true;
    for (const auto* list : {&b.solids, &b.triggers})
      for (const ColliderRecord* r : *list)
        if (r->collider->transform().lossyScale() != r->scale) {
          b.needsRebuild = true;
          structureDirty_ = true;
        }
  }
}

BodyRecord* PhysicsWorld::findOwner(const Collider& c) const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins. Bodies
  // without a live record are passed over and the climb goes on.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components()) {
      const auto* rb = dynamic_cast<const Rigidbody*>(comp.get());
      if (!rb || rb->link_.id == 0) continue;
      if (BodyRecord* b = bodies_.find(rb->link_.id); b && !b->gone) return b;
    }
  return nullptr;
}

void PhysicsWorld::syncStructure() {
  if (!structureDirty_ && !ownershipDirty_) return;
  for (const auto& b : bodies_)
    if (b->gone && b->body) teardownBody(*b);
  for (const auto& rp : colliders_) {
    ColliderRecord& r = *rp;
    if (r.gone) {
      if (r.attached) detach(r);
      continue;
    }
    // Dirty ownership makes each live collider search again, but one whose owner is unchanged
    // keeps its shape unless it was due for a rebuild.
    if (!r.resolved || ownershipDirty_) {
      BodyRecord* owner = findOwner(*r.collider);
      if (!r.resolved || owner != r.owner || r.rebuild) {
        detach(r);
        r.owner = owner;
        attach(r);
      }
      r.resolved = true;
    } else if (r.rebuild) {
      detach(r);
      attach(r);
    }
    r.rebuild = false;
  }
  // attach and detach only mark bodies, so one that gains five colliders in a pass is built once,
  // here, with all of them.
  for (const auto& b : bodies_)
    if (!b->gone && b->needsRebuild) buildBody(*b);
  structureDirty_ = false;
  ownershipDirty_ = false;
}

void PhysicsWorld::detach(ColliderRecord& r) {
  if (r.owner) {
    teardownBody(*r.owner);  // before its compound loses a shape
    std::erase(r.owner->solids, &r);
    std::erase(r.owner->triggers, &r);
  }
  // The Bullet object points at the shape, so it must go before the shape is freed.
  removeStatic(r);
  r.shape = {};
  r.childIndex = -1;
  r.attached = false;
}

void PhysicsWorld::attach(ColliderRecord& r) {
  r.desc = r.collider->shapeDescription();
  r.trigger = r.collider->isTrigger;
  r.material = r.collider->material;
  r.attached = true;
  if (r.owner) {
    teardownBody(*r.owner);
    (r.trigger ? r.owner->triggers : r.owner->solids).push_back(&r);
    r.link = ObjectLink{r.owner, &r};
  } else {
    r.link = ObjectLink{nullptr, &r};
    buildStatic(r);
  }
}

void PhysicsWorld::buildStatic(ColliderRecord& r) {
  const Collider& c = *r.collider;
  r.scale = c.transform().lossyScale();
  r.version = c.transform().version();
  std::string problem;
  r.shape = makeShape(r.desc, r.scale, false, meshes_, problem);
  if (!r.shape.shape) {
    report(r, problem);
    return;
  }
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(r.shape.shape.get());
  o->setWorldTransform(colliderWorldPose(c, r.desc.center));
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  o->setUserPointer(&r.link);
  // Triggers stay awake so that they notice sleeping bodies; solids sleep like scenery.
  o->setActivationState(r.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  bullet_->world.addCollisionObject(o.get(), 1, -1);
  r.object = std::move(o);
  // A new solid may touch or overlap sleeping bodies, which would otherwise not notice it; a
  // trigger pushes nothing.
  if (!r.trigger) wakeAround(*r.object);
}

void PhysicsWorld::removeStatic(ColliderRecord& r) {
  if (!r.object) return;
  if (bullet_) {
    // Wakes what rested on this solid, so that it falls instead of sleeping in mid-air.
    if (r.object->hasContactResponse()) wakeAround(*r.object);
    bullet_->world.removeCollisionObject(r.object.get());
  }
  r.object.reset();
}

void PhysicsWorld::teardownBody(BodyRecord& b) {
  // Set even when there is no body yet: attach and detach rely on it to get the body built.
  b.needsRebuild = true;
  if (!b.body) return;
  if (bullet_) {
    wakeAround(*b.body);
    bullet_->world.removeRigidBody(b.body.get());
  }
  for (ColliderRecord* r : b.triggers) removeStatic(*r);
  for (ColliderRecord* r : b.children) r->childIndex = -1;
  b.children.clear();
  // The body points at the compound, so it is destroyed first. The child shapes belong to the
  // collider records and survive.
  b.body.reset();
  b.compound.reset();
  orderDirty_ = true;
}

void PhysicsWorld::buildBody(BodyRecord& b) {
  teardownBody(b);
  Rigidbody& rb = *b.rb;
  const Transform& bt = rb.transform();
  const Vec3 bodyPos = bt.position();
  const Quat bodyRot = bt.rotation();
  const Quat toLocal = glm::inverse(bodyRot);
  b.kinematic = rb.isKinematic;
  auto byId = [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; };
  // Sorting by id keeps the child indices independent of the order in which colliders were
  // attached.
  std::sort(b.solids.begin(), b.solids.end(), byId);
  std::sort(b.triggers.begin(), b.triggers.end(), byId);

  // Shapes and poses in the body's frame, before the centre of mass is known.
  for (const auto* list : {&b.solids, &b.triggers})
    for (ColliderRecord* r : *list) {
      const Collider& c = *r->collider;
      const Transform& ct = c.transform();
      r->desc = c.shapeDescription();
      r->trigger = c.isTrigger;
      r->material = c.material;
      r->scale = ct.lossyScale();
      r->relVersion = ct.version() - bt.version();
      if (r->desc.kind == ShapeKind::TriangleMesh)
        report(*r, "a triangle mesh cannot move with a rigid body; its convex hull is used");
      std::string problem;
      r->shape = makeShape(r->desc, r->scale, true, meshes_, problem);
      if (!r->shape.shape) report(*r, problem);
      // The general path could leave rounding in the rotation, and the exact identity test below
      // would then miss a single unturned solid.
      if (&ct == &bt)  // on the body's own object: exactly unturned
        r->local = toBt(r->desc.center * r->scale, identityQuat());
      else
        r->local = toBt(toLocal * (ct.transformPoint(r->desc.center) - bodyPos), toLocal * ct.rotation());
    }

  Vec3 com(0.0f);
  float volume = 0.0f;
  for (const ColliderRecord* r : b.solids)
    if (r->shape.shape) {
      // Solids count by volume: volume 1 at x = 0 and volume 3 at x = 4 put the centre at x = 3.
      // Triggers take no part.
      com += fromBt(r->local.getOrigin()) * r->shape.volume;
      volume += r->shape.volume;
    }
  com = volume > 0.0f ? com / volume : Vec3(0.0f);
  b.com = com;
  rb.localCenterOfMass_ = com;

  for (ColliderRecord* r : b.solids) {
    if (!r->shape.shape) continue;
    // Bullet puts a body's origin at its centre of mass, so poses are taken relative to it: solids
    // at x = 0 and x = 4 with the centre at 3 move to -3 and 1.
    r->local.setOrigin(r->local.getOrigin() - toBt(com));
    // The index equals the part's position in the compound, as the loop below adds children in the
    // same order.
    r->childIndex = static_cast<int>(b.children.size());
    b.children.push_back(r);
  }
  for (ColliderRecord* r : b.triggers) r->local.setOrigin(r->local.getOrigin() - toBt(com));
  // One unturned solid (a ball, a block) is the body's shape itself: compounds cost
  // Bullet far more per contact.
  btCollisionShape* shape = nullptr;
  b.link.collider = nullptr;
  if (b.children.size() == 1 && b.children[0]->local.getRotation() == btQuaternion::getIdentity() &&
      b.children[0]->local.getOrigin().fuzzyZero()) {
    shape = b.children[0]->shape.shape.get();
    b.link.collider = b.children[0];
  } else {
    // Also taken when there are no solids: the body then has an empty compound and still moves,
    // but collides with nothing.
    b.compound = std::make_unique<btCompoundShape>();
    for (ColliderRecord* r : b.children) b.compound->addChildShape(r->local, r->shape.shape.get());
    shape = b.compound.get();
  }

  b.unitInertia = unitInertia(b.children);
  b.mass = b.kinematic ? 0.0f : rb.effectiveMass();
  const btVector3 inertia = b.kinematic ? btVector3(0, 0, 0) : toBt(b.unitInertia * b.mass);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
  info.m_startWorldTransform = toBt(bodyPos + bodyRot * com, bodyRot);
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Without this flag Bullet would give the body the world's gravity when it is added;
  // prepareBodies sets it per body from useGravity instead.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setUserPointer(&b.link);
  if (b.kinematic) {
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Carries the motion over, so a rebuild in mid-flight does not stop the body. velocitySet_ is
    // cleared because the values are already handed over.
    body.setLinearVelocity(toBt(rb.velocity_ * rb.linearFactor()));
    body.setAngularVelocity(clampSpin(toBt(rb.angularVelocity_ * rb.angularFactor()), rb.maxAngularVelocity));
    rb.velocitySet_ = false;
    if (!b.children.empty()) {
      // Fast bodies sweep a sphere so that they do not pass through thin floors.
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      const float half = 0.5f * (mx - mn).minAxis();
      body.setCcdMotionThreshold(0.5f * half);
      body.setCcdSweptSphereRadius(0.8f * half);
    }
  }
  // These resets make prepareBodies pass damping, gravity and constraints to the new Bullet body,
  // which starts with Bullet's defaults.
  b.propsApplied = false;
  b.drag = b.angularDrag = -1.0f;
  b.constraints = -1;
  // Group and mask are explicit because by default Bullet puts static and kinematic bodies in a
  // group whose members ignore one another.
  bullet_->world.addRigidBody(&body, 1, -1);
  wakeAround(body);

  for (ColliderRecord* r : b.triggers) {
    if (!r->shape.shape) continue;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r->shape.shape.get());
    o->setWorldTransform(body.getWorldTransform() * r->local);
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                         btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    o->setActivationState(DISABLE_DEACTIVATION);
    o->setUserPointer(&r->link);
    bullet_->world.addCollisionObject(o.get(), 1, -1);
    r->object = std::move(o);
  }

  b.version = bt.version();
  b.depth = depthOf(bt);
  b.needsRebuild = false;
  b.teleported = false;
  b.followersStale = false;
  rb.sleeping_ = false;
  orderDirty_ = true;
}

// Parents are written before children, because moving a parent also moves the child's transform;
// written the other way round, the child's simulated pose would be shifted afterwards.
void PhysicsWorld::sortWriteOrder() {
  writeOrder_.clear();
  for (const auto& b : bodies_)
    if (!b->gone && b->body) {
      b->depth = depthOf(b->rb->transform());
      writeOrder_.push_back(b.get());
    }
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
  orderDirty_ = false;
}

void PhysicsWorld::applyMoves() {
  btDiscreteDynamicsWorld& w = bullet_->world;
  for (const auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (b.gone || !b.body) continue;
    btRigidBody& body = *b.body;
    if (b.teleported) {
      const Transform& t = b.rb->transform();
      wakeAround(body);
      const btTransform pose = toBt(t.position() + t.rotation() * b.com, t.rotation());
      // Setting both poses keeps the jump from being read as motion. Velocities are not touched,
      // so a thrown body flies on from its new place.
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      if (!b.kinematic) body.activate(true);
      w.updateSingleAabb(&body);
      b.version = t.version();
      b.teleported = false;
      b.followersStale = true;
      orderDirty_ = true;  // it may have a new parent
    }
    if (b.followersStale) {
      // Triggers are separate Bullet objects, so they do not follow the body by themselves.
      // readBack also sets followersStale, and the triggers then catch up in the next sync.
      for (ColliderRecord* r : b.triggers)
        if (r->object) {
          r->object->setWorldTransform(body.getWorldTransform() * r->local);
          w.updateSingleAabb(r->object.get());
        }
      b.followersStale = false;
    }
  }
  for (ColliderRecord* rp : moved_) {
    ColliderRecord& r = *rp;
    if (r.gone || r.owner || !r.attached) continue;  // rebuilt meanwhile
    r.version = r.collider->transform().version();
    if (!r.object) continue;
    const bool solid = r.object->hasContactResponse();
    // Woken at the old place, for bodies that lose their support, and again at the new one, for
    // bodies it now touches.
    if (solid) wakeAround(*r.object);
    r.object->setWorldTransform(colliderWorldPose(*r.collider, r.desc.center));
    w.updateSingleAabb(r.object.get());
    if (solid) wakeAround(*r.object);
  }
}

void PhysicsWorld::prepareBodies(float dt) {
  for (const auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (b.gone || !b.body) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      const btVector3 from = body.getWorldTransform().getOrigin();
      b.kinematicMoved = false;
      // Bullet derives a kinematic body's velocity from its last two poses.
      body.setInterpolationWorldTransform(body.getWorldTransform());
      if (rb.targetPosition_ || rb.targetRotation_) {
        const Transform& t = rb.transform();
        const Quat rot = rb.targetRotation_.value_or(t.rotation());
        const Vec3 pos = rb.targetPosition_.value_or(t.position());
        body.setWorldTransform(toBt(pos + rot * b.com, rot));
        rb.targetPosition_.reset();
        rb.targetRotation_.reset();
        b.kinematicMoved = true;
      }
      // Displacement of the centre of mass over the step: 0.1 m in 0.02 s is 5 m/s. Without a
      // target the two origins are equal and the result is 0.
      b.preStepVelocity = fromBt(body.getWorldTransform().getOrigin() - from) / dt;
      // Pushes can be pending if the body became kinematic after they were added; they are dropped
      // rather than saved for later.
      rb.force_ = rb.acceleration_ = rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = Vec3(0.0f);
      continue;
    }

    if (rb.effectiveMass() != b.mass) {
      b.mass = rb.effectiveMass();
      body.setMassProps(b.mass, toBt(b.unitInertia * b.mass));
      body.updateInertiaTensor();
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
      body.setDamping(bulletDamping(rb.drag, dt), bulletDamping(rb.angularDrag, dt));
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      b.dampingStep = dt;
    }
    if (!b.propsApplied || gravityDirty_ || rb.useGravity != b.gravity) {
      body.setGravity(rb.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
      // A changed gravity must wake a sleeper, or it would stay hanging; a body just built is left
      // as it is.
      if (b.propsApplied) body.activate();
      b.gravity = rb.useGravity;
    }
    const int constraints = rb.constraints | (rb.freezeRotation ? kFreezeRotation : 0);
    if (constraints != b.constraints) {
      body.setLinearFactor(toBt(rb.linearFactor()));
      body.setAngularFactor(toBt(rb.angularFactor()));
      b.constraints = constraints;
    }
    b.propsApplied = true;

    if (rb.sleepRequested_) {
      rb.sleepRequested_ = false;
      body.setActivationState(ISLAND_SLEEPING);
      // The zeros go through the velocity branch below, which does not activate the body for a
      // zero velocity, so it stays asleep.
      rb.velocity_ = rb.angularVelocity_ = Vec3(0.0f);
      rb.velocitySet_ = true;
    }
    if (rb.wakeRequested_) {
      rb.wakeRequested_ = false;
      body.activate(true);
    }
    if (rb.velocitySet_) {
      rb.velocitySet_ = false;
      const btVector3 v = toBt(rb.velocity_ * rb.linearFactor());
      const btVector3 w = toBt(rb.angularVelocity_ * rb.angularFactor());
      // Setting the velocity the body already has writes nothing and does not wake it.
      if (v != body.getLinearVelocity() || w != body.getAngularVelocity()) {
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        if (!v.isZero() || !w.isZero()) body.activate();
      }
    }
    if (rb.angularImpulse_ != Vec3(0.0f)) {
      body.applyTorqueImpulse(toBt(rb.angularImpulse_));
      body.activate();
    }
    if (rb.angularAcceleration_ != Vec3(0.0f)) {
      // Applied straight to the spin and independent of inertia: 10 rad/s² over 0.02 s adds 0.2
      // rad/s.
      body.setAngularVelocity(body.getAngularVelocity() + toBt(rb.angularAcceleration_ * dt * rb.angularFactor()));
      body.activate();
    }
    body.setAngularVelocity(clampSpin(body.getAngularVelocity(), rb.maxAngularVelocity));
    b.preStepVelocity = fromBt(body.getLinearVelocity());

    // Bullet divides force by mass, so an acceleration is multiplied by it first: 3 on mass 2
    // becomes a force of 6. Frozen axes need no factor here, as Bullet applies its own linear
    // factor.
    const Vec3 force = rb.force_ + rb.acceleration_ * b.mass;
    if (force != Vec3(0.0f)) {
      body.applyCentralForce(toBt(force));
      body.activate();
    }
    if (rb.torque_ != Vec3(0.0f)) {
      body.applyTorque(toBt(rb.torque_));
      body.activate();
    }
    rb.force_ = rb.acceleration_ = rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = Vec3(0.0f);
    b.wasActive = body.isActive();
  }
  gravityDirty_ = false;
}

void PhysicsWorld::readBack() {
  for (BodyRecord* b : writeOrder_) {
    if (b->gone || !b->body) continue;
    Rigidbody& rb = *b->rb;
    btRigidBody& body = *b->body;
    Transform& t = rb.transform();
    if (b->kinematic) {
      rb.velocity_ = fromBt(body.getLinearVelocity());
      rb.angularVelocity_ = fromBt(body.getAngularVelocity());
      // Unless movePosition or moveRotation set a target, the transform is itself the source of
      // the pose and is not written.
      if (!b->kinematicMoved) continue;
    } else {
      const bool active = body.isActive();
      rb.sleeping_ = !active;
      // Asleep before and after the step, and not moved by a parent: nothing to write.
      if (!active && !b->wasActive && t.version() == b->version) continue;
      // Torques and contacts can raise the spin past the cap applied before the step, so it is
      // clamped again here, in Bullet and in the component.
      const btVector3 spin = clampSpin(body.getAngularVelocity(), rb.maxAngularVelocity);
      body.setAngularVelocity(spin);
      rb.velocity_ = fromBt(body.getLinearVelocity());
      rb.angularVelocity_ = fromBt(spin);
    }
    const btTransform& pose = body.getWorldTransform();
    const Quat rot = fromBt(pose.getRotation());
    // Undoes the offset from buildBody: the pose is that of the centre of mass, while the
    // transform holds the object's origin.
    t.setPositionAndRotation(fromBt(pose.getOrigin()) - rot * b->com, rot);
    // Taken after the write, so detectChanges does not mistake it for a teleport.
    b->version = t.version();
    b->followersStale = true;
  }
  // These moves came from the world itself: the next query need not look for them.
  syncedChanges_ = Transform::changeCount();
}

}  // namespace gr
