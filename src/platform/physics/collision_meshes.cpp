// collision_meshes.cpp -- the process-wide mesh lookup.
#include "platform/physics/collision_meshes.h"

#include <map>

namespace gr {

namespace {

// Keeps the process-wide named meshes and an optional source function, and hands out copies whose
// indices have been checked. Scene loading uses the same lookup just to prove that a name
// resolves, then stores the name alone.
struct Registry {
  CollisionMeshSource source;
  std::map<std::string, CollisionMesh> added;
};

Registry& registry() {
  // Built on the first call, so meshes can be added even during static initialisation elsewhere.
  static Registry r;
  return r;
}

bool wellFormed(const CollisionMesh& m) {
  // An empty index list passes, as 0 is a multiple of 3; an empty vertex list does not.
  if (m.indices.size() % 3 != 0 || m.vertices.empty()) return false;
  for (std::uint32_t i : m.indices)
    if (i >= m.vertices.size()) return false;
  return true;
}

}  // namespace

void setCollisionMeshSource(CollisionMeshSource source) {
  registry().source = std::move(source);
}

void addCollisionMesh(const std::string& name, CollisionMesh mesh) {
  registry().added[name] = std::move(mesh);
}

bool hasCollisionMeshSource() {
  return static_cast<bool>(registry().source) || !registry().added.empty();
}

std::optional<CollisionMesh> findCollisionMesh(const std::string& name) {
  Registry& r = registry();
  std::optional<CollisionMesh> found;
  if (auto it = r.added.find(name); it != r.added.end())
    found = it->second;
  else if (r.source)
    found = r.source(name);
  // An added mesh hides the source's mesh of the same name even when it is malformed: the result
  // is then nothing, with no second try at the source.
  if (found && !wellFormed(*found)) return std::nullopt;
  return found;
}

}  // namespace gr

namespace gr {

void FieldCodec<CollisionMeshRef>::read(const nlohmann::json& j, CollisionMeshRef& out, LoadContext& ctx) {
  if (!j.is_string()) ctx.fail("expected a mesh name, found " + jsonTypeName(j));
  const std::string name = j.get<std::string>();
  if (!findCollisionMesh(name)) {
    if (!hasCollisionMeshSource()) ctx.fail("no collision mesh named \"" + name + "\" (no mesh source is installed)");
    ctx.fail("no collision mesh named \"" + name + "\"");
  }
  out.name = name;
}

}  // namespace gr
