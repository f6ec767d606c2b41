// collision_meshes.h -- the triangle meshes mesh colliders are made from, by name.
//
// Physics does not generate geometry itself: whoever owns the game's meshes installs a
// source (the app hands over the generated shapes, "box", "plane", "cylinder"...), and
// tests or tools may add meshes of their own. Names added with addCollisionMesh win
// over the source. Lookups are process-wide and happen on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace gr {

struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

using CollisionMeshSource = std::function<std::optional<CollisionMesh>(const std::string& name)>;

void setCollisionMeshSource(CollisionMeshSource source);
void addCollisionMesh(const std::string& name, CollisionMesh mesh);
// The mesh of that name, or nothing. A mesh with indices outside its vertices, or a
// count of indices that is not a multiple of 3, reads as nothing.
std::optional<CollisionMesh> findCollisionMesh(const std::string& name);
bool hasCollisionMeshSource();

// A mesh collider's mesh, by name. Scene data gives the name as a string; a name that
// no source knows is refused when the file loads.
struct CollisionMeshRef {
  std::string name;
  bool operator==(const CollisionMeshRef&) const = default;
};

template <>
struct FieldCodec<CollisionMeshRef> {
  static void read(const nlohmann::json& j, CollisionMeshRef& out, LoadContext& ctx);
  static void remap(CollisionMeshRef&, const CloneMap&) {}
};

}  // namespace gr
