// mesh_library.cpp -- lazy generation of the built-in shapes.
#include "platform/render/mesh_library.h"

namespace gr {

// Turns mesh names into ids that index entries_, with byName_ mapping each name to its index. A
// built-in shape is generated the first time it is asked for and stored through add(), so later
// lookups only search the map.
MeshId MeshLibrary::find(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  auto generated = meshes::byName(name);
  if (!generated) return kNoMesh;
  const MeshId id = add(name, std::move(*generated), name == "sphere" || name == "capsule");
  // Set after add(), which leaves the flag false for data supplied by callers.
  entries_[std::size_t(id)].generated = true;
  return id;
}

MeshId MeshLibrary::add(const std::string& name, MeshData data, bool round) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Reusing a name keeps its id but frees the old MeshData, so references obtained from data()
    // before this no longer hold.
    entries_[std::size_t(it->second)].data = std::make_unique<MeshData>(std::move(data));
    entries_[std::size_t(it->second)].round = round;
    entries_[std::size_t(it->second)].generated = false;
    return it->second;
  }
  const MeshId id = MeshId(entries_.size());
  entries_.push_back({name, std::make_unique<MeshData>(std::move(data)), round});
  byName_[name] = id;
  return id;
}

}  // namespace gr
