// mesh_collider.h -- a shape taken from a named collision mesh (see
// collision_meshes.h): its convex hull when `convex` is set, else the triangles
// themselves. Triangle meshes are for static scenery: under a moving rigid body the
// hull is used instead (a message says so once). Ray casts see only the faces that
// point towards the ray's origin.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/collision_meshes.h"

namespace gr {

class MeshCollider : public Collider {
 public:
  CollisionMeshRef mesh;
  bool convex = false;

  ShapeDescription shapeDescription() const override {
    ShapeDescription d;
    d.kind = convex ? ShapeKind::ConvexMesh : ShapeKind::TriangleMesh;
    d.mesh = mesh.name;
    return d;
  }
};

}  // namespace gr
