// physics_queries.cpp -- ray casts, sphere overlaps and collider bounds, against the
// world as the transforms stand now.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gr {

namespace {

// Answers ray casts, sphere overlaps and bounds requests from the Bullet world. Each request first
// syncs that world with the transforms, then runs the Bullet test or reads the built shape. The
// ray and overlap callbacks map what Bullet reports back to a collider record and share one
// filter, which drops departed colliders, unwanted triggers and layers outside the mask. Results
// leave as components, not as records.
bool visible(const ColliderRecord* r, int layerMask, bool triggers) {
  return r && !r->gone && (triggers || !r->trigger) && layerInMask(r->collider->gameObject().layer(), layerMask);
}

// The nearest hit among the colliders the filter lets through. Bullet reports every
// candidate; ones filtered out must not shorten the ray.
struct NearestRay : btCollisionWorld::RayResultCallback {
  NearestRay(int mask, bool hitTriggers) : layerMask(mask), triggers(hitTriggers) {}
  // Skips Bullet's own group and mask test. The filter has to run per collider, because one
  // compound body can hold colliders on different layers.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child index in this field. On a static mesh it is a
    // triangle number, which does no harm: colliderOf ignores the index when the object carries a
    // single collider.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* rec = PhysicsWorld::colliderOf(r.m_collisionObject, child);
    // Returning the old fraction leaves the ray at its present length, so colliders behind a
    // rejected one can still be found.
    if (!visible(rec, layerMask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = rec;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
  int layerMask;
  bool triggers;
  ColliderRecord* hit = nullptr;
  btVector3 normal{0, 1, 0};
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject* p, int mask, bool hitTriggers) : probe(p), layerMask(mask), triggers(hitTriggers) {}
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.0f) return 0;  // near, not touching
    // The probe may be on either side of the pair, so the other side's object and child index are
    // picked together.
    const bool probeFirst = w0->getCollisionObject() == probe;
    ColliderRecord* rec = PhysicsWorld::colliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                   probeFirst ? index1 : index0);
    // One collider can be added several times, once per contact point; overlapSphere removes the
    // repeats.
    if (visible(rec, layerMask, triggers)) found.push_back(rec);
    return 0;
  }
  const btCollisionObject* probe;
  int layerMask;
  bool triggers;
  std::vector<ColliderRecord*> found;
};

}  // namespace

GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                bool triggers) {
  const float len = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is turned away as well.
  if (len < 1e-9f || !(maxDistance > 0.0f)) return std::nullopt;
  // Keeps the end point finite when the caller passes infinity, as the hit distance is a fraction
  // of this length.
  maxDistance = std::min(maxDistance, 100000.0f);
  sync(true);
  const Vec3 dir = direction / len;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);
  NearestRay cb(layerMask, triggers);
  cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  bullet_->world.rayTest(from, to, cb);
  if (!cb.hit) return std::nullopt;
  RaycastHit hit;
  // With maxDistance 50 and a hit fraction of 0.25 the distance is 12.5, whatever the length of
  // `direction` was, because `dir` is normalised.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(fromBt(cb.normal));
  hit.collider = cb.hit->collider;
  hit.rigidbody = cb.hit->owner ? cb.hit->owner->rb : nullptr;
  return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, int layerMask, bool triggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0.0f)) return out;
  sync(true);
  // A zero radius becomes a tiny sphere, so the query then acts as a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(toBt(centre, identityQuat()));
  Overlaps cb(&probe, layerMask, triggers);
  bullet_->world.contactTest(&probe, cb);
  // Sorting by id restores the order of enabling, and also puts repeats side by side, which
  // std::unique depends on.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  out.reserve(cb.found.size());
  for (ColliderRecord* r : cb.found) out.push_back(r->collider);
  return out;
}

Bounds PhysicsWorld::boundsOf(const Collider& c) {
  const ColliderRecord* found = colliders_.find(c.link_.id);
  if (!found || found->gone) return {};
  sync(true);
  // The shape is read only after the sync, which may have built or replaced it.
  const ColliderRecord& r = *found;
  if (!r.shape.shape) return {};
  btVector3 mn, mx;
  r.shape.shape->getAabb(colliderWorldPose(c, r.desc.center), mn, mx);
  return Bounds{fromBt(mn), fromBt(mx)};
}

}  // namespace gr
