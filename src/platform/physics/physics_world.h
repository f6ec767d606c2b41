// physics_world.h -- the Bullet side of the physics subsystem (private to this folder).
//
// Colliders and rigid bodies register when they are enabled and leave when they are
// disabled; the world turns them into Bullet objects lazily, before each step and
// each query. A solid collider that moves with a body is a child of the body's
// compound shape; a static collider, a static trigger, and a trigger that moves with
// a body (kept at the body's pose every step) are objects of their own.
//
// Records are kept in registration order (their ids grow), which fixes the order of
// everything the world does, and so makes runs repeatable. A record that leaves stays
// (with its component and objects kept alive) until the contact events it ends have
// been sent.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bounds.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/shape_factory.h"

namespace gr {

class Engine;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;

// Where a Bullet object's user pointer leads.
struct ObjectLink {
  BodyRecord* body = nullptr;          // the body it moves with
  ColliderRecord* collider = nullptr;  // set when the object carries exactly one collider
};

// What keeps a departed component and its objects alive until its leave events are out.
struct KeepAlive {
  std::shared_ptr<Component> self;
  std::shared_ptr<Component> body;
  std::vector<std::shared_ptr<GameObject>> chain;  // its object and every ancestor
};

struct ColliderRecord {
  std::uint32_t id = 0;
  Collider* collider = nullptr;
  bool gone = false;       // disabled; waiting for the step that ends its contacts
  bool exitsDone = false;  // that step has run: the record can go
  KeepAlive keep;

  bool resolved = false;  // owner is known
  bool attached = false;  // part of its owner's body, or built as a static object
  BodyRecord* owner = nullptr;

  // The shape as built.
  ShapeDescription desc;
  bool trigger = false;
  PhysicsMaterial material;
  Vec3 scale{1.0f};
  BuiltShape shape;

  std::unique_ptr<btCollisionObject> object;  // static, or a trigger following its body
  ObjectLink link;
  int childIndex = -1;           // in the owner's compound
  btTransform local;             // pose in the owner's body frame
  std::uint64_t version = 0;     // transform version when last synced (static)
  std::uint64_t relVersion = 0;  // version minus the owner object's (moving with a body)
  bool rebuild = false;          // static: the shape must be made again
  bool reported = false;         // a build problem has been printed
};

struct BodyRecord {
  std::uint32_t id = 0;
  Rigidbody* rb = nullptr;
  bool gone = false;
  bool exitsDone = false;
  KeepAlive keep;
  int depth = 0;  // ancestors of its object: parents are written back before children

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // null when the single solid is the shape
  std::vector<ColliderRecord*> solids;        // attached solid colliders
  std::vector<ColliderRecord*> triggers;      // attached triggers (followers)
  std::vector<ColliderRecord*> children;      // solids in compound child order
  ObjectLink link;
  bool needsRebuild = true;
  bool teleported = false;
  bool followersStale = false;
  bool propsApplied = false;

  // What was handed to Bullet, to notice field changes.
  bool kinematic = false;
  float mass = 0.0f;
  Vec3 unitInertia{0.0f};
  float drag = -1.0f;
  float angularDrag = -1.0f;
  float dampingStep = 0.0f;
  bool gravity = true;
  int constraints = -1;
  Vec3 com{0.0f};

  std::uint64_t version = 0;
  Vec3 preStepVelocity{0.0f};
  bool wasActive = false;
  bool kinematicMoved = false;
};

// Which pairs of objects Bullet looks at (see physics_world.cpp).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Records in registration order: ids only grow, so the list stays sorted by id.
template <class T>
class RecordList {
 public:
  using List = std::vector<std::unique_ptr<T>>;
  void add(std::unique_ptr<T> r) { list_.push_back(std::move(r)); }
  T* find(std::uint32_t id) const {
    auto it =
        std::lower_bound(list_.begin(), list_.end(), id, [](const auto& r, std::uint32_t v) { return r->id < v; });
    return it != list_.end() && (*it)->id == id ? it->get() : nullptr;
  }
  template <class Pred>
  void eraseIf(Pred p) {
    std::erase_if(list_, [&](const std::unique_ptr<T>& r) { return p(*r); });
  }
  typename List::const_iterator begin() const { return list_.begin(); }
  typename List::const_iterator end() const { return list_.end(); }

 private:
  List list_;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Components.
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void bodyEnabled(Rigidbody& rb);
  void bodyDisabled(Rigidbody& rb);
  void adoptExisting();

  // The frame.
  void step(float dt);
  void rebuild();  // a fresh Bullet world for the components registered now

  // Queries.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers);
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, int layerMask, bool triggers);
  Bounds boundsOf(const Collider& c);
  bool registered(const Collider& c) const;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);
  int bodyCount() const;
  int colliderCount() const;
  std::uint64_t stepCount() const { return steps_; }

  // The collider a Bullet object (and a compound child index) stands for.
  static ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex);

 private:
  // Bullet's default pools hold 4,096 contact manifolds and collision algorithms
  // (4 MiB, allocated up front); a level has a few hundred pairs at most, and
  // the dispatcher allocates past a full pool by itself.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  struct Bullet {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
  };
  struct Pair {
    std::uint64_t key = 0;  // lower id << 32 | higher id
    bool trigger = false;
    bool operator<(const Pair& o) const { return key != o.key ? key < o.key : trigger < o.trigger; }
    bool operator==(const Pair& o) const { return key == o.key && trigger == o.trigger; }
  };

  // world_sync.cpp
  void flushGone();
  void sync(bool forQuery);       // structure and poses, before a step or a query
  void detectChanges(bool full);  // full: also field changes (before a step)
  void syncStructure();
  void applyMoves();
  void prepareBodies(float dt);
  void readBack();
  BodyRecord* findOwner(const Collider& c) const;
  void attach(ColliderRecord& r);
  void detach(ColliderRecord& r);
  void buildStatic(ColliderRecord& r);
  void removeStatic(ColliderRecord& r);
  void buildBody(BodyRecord& b);
  void teardownBody(BodyRecord& b);
  void wakeRegion(const btVector3& min, const btVector3& max);
  void wakeAround(const btCollisionObject& o);
  static btTransform colliderWorldPose(const Collider& c, Vec3 center);
  void sortWriteOrder();
  void report(ColliderRecord& r, const std::string& problem);

  // contact_dispatch.cpp
  void collectAndDispatch();

  void createBullet();
  void destroyBullet();

  Engine& engine_;
  std::unique_ptr<Bullet> bullet_;
  MeshCache meshes_;
  RecordList<ColliderRecord> colliders_;
  RecordList<BodyRecord> bodies_;
  std::vector<ColliderRecord*> moved_;   // statics moved by code, found by the last check
  std::vector<BodyRecord*> writeOrder_;  // bodies by depth, then id
  std::vector<Pair> pairs_;              // sorted: the contacts after the last step
  std::uint32_t nextId_ = 1;
  bool structureDirty_ = false;
  bool ownershipDirty_ = false;
  bool aabbsStale_ = false;
  bool dispatching_ = false;
  bool rebuildPending_ = false;
  bool gravityDirty_ = false;
  bool orderDirty_ = false;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::uint64_t steps_ = 0;
  std::uint64_t syncedChanges_ = ~std::uint64_t{0};  // Transform::changeCount() at the last sync
};

}  // namespace gr
