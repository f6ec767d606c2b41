// transform.h -- position, rotation and scale of an object, and its place in the
// hierarchy.
//
// Local values are stored; world values are composed up the parent chain on demand.
// `version()` grows whenever this transform or any ancestor changes, which lets the
// physics notice teleports without callbacks; `changeCount()` grows with every change
// of any transform, which lets it tell at once that nothing has moved since it looked.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gr {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(quatFromEuler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 deg) { setRotation(quatFromEuler(deg)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  Mat4 localMatrix() const;
  Mat4 worldMatrix() const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  void translate(Vec3 delta) { setPosition(position() + delta); }
  // Rotation by Euler degrees in the object's own frame (local = true) or the world's.
  void rotate(Vec3 eulerDeg, bool local = true);
  void rotate(Vec3 axis, float degrees, bool local = true);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

  // Hierarchy. Reparenting keeps the world pose when keepWorld is set.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool keepWorld = true);
  void detachChildren();
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const;
  // "Background/Locked": names separated by '/', looked up among children only.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();
  int siblingIndex() const;

  std::uint64_t version() const;
  // Changes of every transform so far (any thread may build objects, hence atomic).
  static std::uint64_t changeCount() { return changes_.load(std::memory_order_relaxed); }

 private:
  friend class GameObject;
  friend class SceneBuilder;
  friend class Engine;
  friend class Lifecycle;
  void touch() {
    ++ownVersion_;
    changes_.fetch_add(1, std::memory_order_relaxed);
  }
  static inline std::atomic<std::uint64_t> changes_{0};

  GameObject* owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityQuat();
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;  // owned
  std::uint64_t ownVersion_ = 0;
};

}  // namespace gr
