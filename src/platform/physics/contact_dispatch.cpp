// contact_dispatch.cpp -- contact events. After each step the pairs of colliders whose
// Bullet manifold holds at least one point are compared with those after the step
// before: pairs that are new enter, pairs that are gone (or whose collider was
// switched off) leave. Trigger pairs and solid pairs are told apart, so a collider
// that becomes a trigger leaves as a solid and enters as a trigger.
//
// Relative velocities come from the velocities saved just before the step, which is
// the speed of the impact rather than what is left of it after the solver.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gr {

namespace {

struct Side {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 velocity{0.0f};
};

struct ContactEvent {
  bool trigger = false;
  Side a, b;
  std::vector<ContactPoint> contacts;  // normals point from b towards a
};

Side sideOf(const ColliderRecord& r) {
  Side s;
  s.collider = r.collider;
  if (r.owner) {
    s.rigidbody = r.owner->rb;
    s.velocity = r.owner->preStepVelocity;
  }
  return s;
}

// `self` learns about `other`, on its own object and on its rigid body's object.
void deliver(const Side& self, const Side& other, bool trigger, bool enter, const std::vector<ContactPoint>& contacts,
             float normalSign) {
  GameObject& own = self.collider->gameObject();
  GameObject* bodyObject = self.rigidbody ? &self.rigidbody->gameObject() : nullptr;
  if (bodyObject == &own) bodyObject = nullptr;
  if (trigger) {
    if (enter) {
      own.sendTriggerEnter(*other.collider);
      if (bodyObject) bodyObject->sendTriggerEnter(*other.collider);
    } else {
      own.sendTriggerExit(*other.collider);
      if (bodyObject) bodyObject->sendTriggerExit(*other.collider);
    }
    return;
  }
  Collision c;
  c.collider = other.collider;
  c.rigidbody = other.rigidbody;
  c.gameObject = other.rigidbody ? &other.rigidbody->gameObject() : &other.collider->gameObject();
  c.relativeVelocity = other.velocity - self.velocity;
  c.contacts = contacts;
  for (ContactPoint& p : c.contacts) p.normal *= normalSign;
  if (enter) {
    own.sendCollisionEnter(c);
    if (bodyObject) bodyObject->sendCollisionEnter(c);
  } else {
    own.sendCollisionExit(c);
    if (bodyObject) bodyObject->sendCollisionExit(c);
  }
}

}  // namespace

void PhysicsWorld::collectAndDispatch() {
  struct Touch {
    Pair pair;
    const btPersistentManifold* manifold;
    bool lowIsBody0;
  };
  std::vector<Touch> touches;
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  const int n = dispatcher.getNumManifolds();
  touches.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() <= 0) continue;
    const btManifoldPoint& p = m->getContactPoint(0);
    const ColliderRecord* r0 = colliderOf(m->getBody0(), p.m_index0);
    const ColliderRecord* r1 = colliderOf(m->getBody1(), p.m_index1);
    if (!r0 || !r1 || r0 == r1 || r0->gone || r1->gone) continue;
    const bool lowIsBody0 = r0->id < r1->id;
    const std::uint32_t lo = lowIsBody0 ? r0->id : r1->id;
    const std::uint32_t hi = lowIsBody0 ? r1->id : r0->id;
    touches.push_back({Pair{(static_cast<std::uint64_t>(lo) << 32) | hi, r0->trigger || r1->trigger}, m, lowIsBody0});
  }
  std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });

  std::vector<Pair> now;
  now.reserve(touches.size());
  for (const Touch& t : touches)
    if (now.empty() || !(now.back() == t.pair)) now.push_back(t.pair);

  auto recordOf = [&](std::uint32_t id) -> const ColliderRecord* { return colliders_.find(id); };
  auto makeEvent = [&](const Pair& p, ContactEvent& e) {
    const ColliderRecord* a = recordOf(static_cast<std::uint32_t>(p.key >> 32));
    const ColliderRecord* b = recordOf(static_cast<std::uint32_t>(p.key & 0xffffffffu));
    if (!a || !b) return false;
    e.trigger = p.trigger;
    e.a = sideOf(*a);
    e.b = sideOf(*b);
    return true;
  };

  std::vector<ContactEvent> exits, enters;
  std::size_t i = 0, j = 0, t = 0;
  while (i < pairs_.size() || j < now.size()) {
    if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j])) {
      ContactEvent e;
      if (makeEvent(pairs_[i], e)) exits.push_back(std::move(e));
      ++i;
    } else if (i == pairs_.size() || now[j] < pairs_[i]) {
      ContactEvent e;
      if (makeEvent(now[j], e)) {
        while (t < touches.size() && touches[t].pair < now[j]) ++t;
        for (; t < touches.size() && touches[t].pair == now[j]; ++t) {
          const btPersistentManifold* m = touches[t].manifold;
          const float sign = touches[t].lowIsBody0 ? 1.0f : -1.0f;
          for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ContactPoint cp;
            cp.point = fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = fromBt(p.m_normalWorldOnB) * sign;  // Bullet's normal points at body 0
            cp.separation = p.getDistance();
            e.contacts.push_back(cp);
          }
        }
        enters.push_back(std::move(e));
      }
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  pairs_ = std::move(now);

  // Everything that left before this step has now had its leave events.
  for (const auto& r : colliders_)
    if (r->gone) r->exitsDone = true;
  for (const auto& b : bodies_)
    if (b->gone) b->exitsDone = true;

  dispatching_ = true;
  for (const auto* list : {&exits, &enters}) {
    const bool enter = list == &enters;
    for (const ContactEvent& e : *list) {
      if (rebuildPending_) break;  // the scenes were replaced by a callback
      deliver(e.a, e.b, e.trigger, enter, e.contacts, 1.0f);
      if (rebuildPending_) break;
      deliver(e.b, e.a, e.trigger, enter, e.contacts, -1.0f);
    }
  }
  dispatching_ = false;
  if (rebuildPending_) rebuild();
}

}  // namespace gr
