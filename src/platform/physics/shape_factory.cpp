// shape_factory.cpp -- one Bullet shape per kind of collider.
#include "platform/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collision_meshes.h"

namespace gr {

namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

// A margin that fits inside a shape of these half extents.
float marginFor(const btVector3& half) {
  return std::min(kDefaultMargin, 0.2f * half.minAxis());
}

// Flat or zero extents are raised to kMinExtent, so a size of (1, 0, 1) still gives a thin box.
btVector3 clampHalf(Vec3 half) {
  return btVector3(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent));
}

// Radius scale and axis scale of a shape round about axis `axis`.
void axisScales(Vec3 s, int axis, float& across, float& along) {
  // Absolute values let a mirrored scale act as a plain size. The modulo picks the two other axes:
  // for axis 1 and scale (2, 3, -4), along is 3 and across is max(4, 2) = 4.
  const Vec3 a = glm::abs(s);
  along = a[axis];
  across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
}

BuiltShape box(const ShapeDescription& d, Vec3 scale) {
  const btVector3 half = clampHalf(glm::abs(d.size * scale) * 0.5f);
  auto shape = std::make_unique<btBoxShape>(half);
  shape->setMargin(marginFor(half));
  return {std::move(shape), 8.0f * half.x() * half.y() * half.z()};
}

BuiltShape sphere(const ShapeDescription& d, Vec3 scale) {
  const Vec3 a = glm::abs(scale);
  const float r = std::max(std::fabs(d.radius) * std::max({a.x, a.y, a.z}), kMinExtent);
  return {std::make_unique<btSphereShape>(r), 4.0f / 3.0f * kPi * r * r * r};
}

BuiltShape capsule(const ShapeDescription& d, Vec3 scale) {
  // An out-of-range direction goes to the nearest axis: -1 acts as x and 5 as z.
  const int axis = std::clamp(d.direction, 0, 2);
  float across = 1.0f, along = 1.0f;
  axisScales(scale, axis, across, along);
  const float r = std::max(std::fabs(d.radius) * across, kMinExtent);
  // The height runs from tip to tip, while Bullet wants only the straight part between the caps:
  // height 2 and radius 0.5 leave 1. When the height is below the diameter this is 0, and the
  // capsule becomes a ball of radius r.
  const float cylinder = std::max(std::fabs(d.height) * along - 2.0f * r, 0.0f);
  std::unique_ptr<btCollisionShape> shape;
  if (axis == 0)
    shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 1)
    shape = std::make_unique<btCapsuleShape>(r, cylinder);
  else
    shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return {std::move(shape), kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r};
}

BuiltShape cylinder(const ShapeDescription& d, Vec3 scale) {
  const int axis = std::clamp(d.direction, 0, 2);
  float across = 1.0f, along = 1.0f;
  axisScales(scale, axis, across, along);
  const float r = std::max(std::fabs(d.radius) * across, kMinExtent);
  const float halfHeight = std::max(std::fabs(d.height) * along * 0.5f, kMinExtent);
  // Bullet describes a cylinder by the half extents of its box, so the radius goes on both cross
  // axes and half the height on the chosen one.
  Vec3 half(r);
  half[axis] = halfHeight;
  const btVector3 h = toBt(half);
  std::unique_ptr<btCylinderShape> shape;
  if (axis == 0)
    shape = std::make_unique<btCylinderShapeX>(h);
  else if (axis == 1)
    shape = std::make_unique<btCylinderShape>(h);
  else
    shape = std::make_unique<btCylinderShapeZ>(h);
  shape->setMargin(marginFor(h));
  return {std::move(shape), kPi * r * r * 2.0f * halfHeight};
}

// The bounding box stands in for the volume of a mesh, which overstates it unless the mesh is
// box-like; the result weights the parts when mass is shared.
float boxVolume(const btCollisionShape& s) {
  btVector3 mn, mx;
  s.getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 e = mx - mn;
  return e.x() * e.y() * e.z();
}

BuiltShape hull(const ShapeDescription& d, Vec3 scale, std::string& problem) {
  std::optional<CollisionMesh> mesh = findCollisionMesh(d.mesh);
  if (!mesh) {
    problem = "no collision mesh named \"" + d.mesh + "\"";
    return {};
  }
  auto shape = std::make_unique<btConvexHullShape>();
  // The false puts off the bounds, which recalcLocalAabb below works out with the scale and margin
  // in place.
  for (const Vec3& v : mesh->vertices) shape->addPoint(toBt(v), false);
  shape->optimizeConvexHull();
  shape->setLocalScaling(toBt(glm::max(glm::abs(scale), Vec3(kMinExtent))));
  shape->setMargin(kHullMargin);
  shape->recalcLocalAabb();
  const float volume = boxVolume(*shape);
  return {std::move(shape), volume};
}

BuiltShape triangles(const ShapeDescription& d, Vec3 scale, MeshCache& meshes, std::string& problem) {
  btBvhTriangleMeshShape* bvh = meshes.triangles(d.mesh);
  if (!bvh) {
    problem = "no collision mesh named \"" + d.mesh + "\"";
    return {};
  }
  // The wrapper carries the scale, so colliders with different scales share one tree. It holds a
  // bare pointer to bvh, so the MeshCache must outlive the returned shape.
  auto shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh, toBt(glm::abs(scale)));
  const float volume = boxVolume(*shape);
  return {std::move(shape), volume};
}

}  // namespace

// Bullet's index-vertex array keeps bare pointers into the two vectors, and the shape points at
// the array. Members are destroyed from last to first, so each goes before what it points at.
struct MeshCache::Entry {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

MeshCache::MeshCache() = default;
MeshCache::~MeshCache() = default;

btBvhTriangleMeshShape* MeshCache::triangles(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second->shape.get();
  std::optional<CollisionMesh> mesh = findCollisionMesh(name);
  // A failed lookup is not cached, so the name is looked up again on the next call. A mesh with no
  // triangles counts as a failure too.
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto e = std::make_unique<Entry>();
  for (const Vec3& v : mesh->vertices) e->vertices.insert(e->vertices.end(), {v.x, v.y, v.z});
  for (std::uint32_t i : mesh->indices) e->indices.push_back(static_cast<int>(i));
  // Built after both vectors are full, since growing them later could move their storage. Six
  // indices make two triangles; the strides are in bytes.
  e->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(e->indices.size() / 3), e->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(mesh->vertices.size()), e->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  e->shape = std::make_unique<btBvhTriangleMeshShape>(e->array.get(), true);
  btBvhTriangleMeshShape* raw = e->shape.get();
  entries_[name] = std::move(e);
  return raw;
}

BuiltShape makeShape(const ShapeDescription& d, Vec3 scale, bool convexOnly, MeshCache& meshes, std::string& problem) {
  switch (d.kind) {
    case ShapeKind::Box:
      return box(d, scale);
    case ShapeKind::Sphere:
      return sphere(d, scale);
    case ShapeKind::Capsule:
      return capsule(d, scale);
    case ShapeKind::Cylinder:
      return cylinder(d, scale);
    case ShapeKind::ConvexMesh:
      return hull(d, scale, problem);
    case ShapeKind::TriangleMesh:
      // buildBody passes convexOnly as true, because Bullet's triangle tree shape is meant for
      // things that do not move.
      if (convexOnly) return hull(d, scale, problem);
      return triangles(d, scale, meshes, problem);
  }
  problem = "unknown shape";
  return {};
}

}  // namespace gr
