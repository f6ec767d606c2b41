// transform.cpp -- world/local conversions and reparenting.
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/scene.h"

namespace gr {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(Quat q) {
  // Normalised on entry so that rounding from repeated rotate calls does not build up.
  localRotation_ = glm::normalize(q);
  touch();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

// Scale applies first, then rotation, then translation: with scale 2 and position (1,0,0), the
// local point (1,0,0) maps to (3,0,0).
Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// Recomputed up the whole parent chain on each call, so the cost grows with depth.
Mat4 Transform::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

// An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1.0f));
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// A per-axis product that ignores rotation, so it is not exact below a rotated parent with uneven
// scale.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  setLocalPosition(Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(p, 1.0f)));
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::transformPoint(Vec3 p) const {
  return Vec3(worldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  return Vec3(glm::inverse(worldMatrix()) * Vec4(p, 1.0f));
}

void Transform::rotate(Vec3 eulerDeg, bool local) {
  const Quat r = quatFromEuler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (local)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, bool local) {
  const Quat r = angleAxis(degrees, axis);
  if (local)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat r = angleAxis(degrees, axis);
  // Swings the offset from the point: half a turn about y around the origin takes (2,0,0) to
  // (-2,0,0).
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-9f) return;
  // Looking along +z: the rotation that takes +z to dir with up kept near worldUp.
  const Vec3 f = glm::normalize(dir);
  Vec3 r = glm::cross(worldUp, f);
  // Looking straight up or down with up along y leaves no sideways axis, so +z stands in for up.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  setRotation(glm::quat_cast(m));
}

Transform* Transform::child(std::size_t index) const {
  return index < children_.size() ? &children_[index]->transform() : nullptr;
}

// Takes the first child matching each part and does not go back: if two children are named A and
// only the second holds B, "A/B" gives null.
Transform* Transform::find(const std::string& path) const {
  const Transform* cur = this;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (const auto& c : cur->children_)
      if (c->name() == part) {
        next = &c->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

// An object counts as its own child here, which lets setParent refuse itself as parent too.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // The world pose and active state must be read before relinking, as they depend on the old
  // parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  // Keeps the object alive while it is in neither list.
  std::shared_ptr<GameObject> self = owner_->shared_from_this();
  auto& from = parent_ ? parent_->children_ : owner_->scene_->roots_;
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
    owner_->scene_ = parent->owner_->scene_;
  } else {
    owner_->scene_->roots_.push_back(self);
  }
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
    // Undoes the new parent's scale: world 6 under parent 2 gives local 3. An axis where the
    // parent is 0 keeps the world value, avoiding a division by zero.
    setLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  touch();
  // An object still being built gets no activation calls from here.
  if (owner_->building_) return;
  const bool isActive = owner_->activeInHierarchy();
  if (wasActive && !isActive) Lifecycle::deactivate(*owner_);
  if (!wasActive && isActive) Lifecycle::activate(*owner_);
}

// setParent removes the child from this list, which ends the loop. Working from the back, children
// A, B, C join the scene roots as C, B, A.
void Transform::detachChildren() {
  while (!children_.empty()) children_.back()->transform().setParent(nullptr, true);
}

// Sums the counters up the chain, so a step in an ancestor's counter shows here without the
// ancestor visiting its descendants.
std::uint64_t Transform::version() const {
  return parent_ ? ownVersion_ + parent_->version() : ownVersion_;
}

}  // namespace gr
