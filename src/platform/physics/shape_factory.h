// shape_factory.h -- Bullet shapes from collider descriptions, with the object's scale
// baked in (private to this folder).
//
// Sizes too small for Bullet's collision margin get a smaller margin rather than a
// negative core. Triangle meshes are shared per mesh name (their scale is a wrapper);
// every other shape belongs to one collider.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"

namespace gr {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null when it could not be made
  float volume = 0.0f;                      // of the scaled shape, for mass sharing
};

class MeshCache {
 public:
  MeshCache();
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The triangle-mesh shape of a named mesh, built once; null for an unknown name.
  btBvhTriangleMeshShape* triangles(const std::string& name);

 private:
  struct Entry;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

// `convexOnly` turns triangle meshes into their hull (shapes that move). On failure
// the shape is null and `problem` says why.
BuiltShape makeShape(const ShapeDescription& d, Vec3 scale, bool convexOnly, MeshCache& meshes, std::string& problem);

}  // namespace gr
