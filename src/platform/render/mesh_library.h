// mesh_library.h -- named meshes with small integer ids, CPU side.
//
// Holds the generated shapes by name and any mesh code adds. Ids are stable for the
// library's life, so components resolve a name once and draw by id every frame; the
// GL renderer uploads a mesh the first time its id is drawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace gr {

using MeshId = int;
inline constexpr MeshId kNoMesh = -1;

class MeshLibrary {
 public:
  // The id of a named mesh, generating the built-in shapes on first use; kNoMesh when unknown.
  MeshId find(const std::string& name);
  MeshId add(const std::string& name, MeshData data, bool round = false);
  const MeshData& data(MeshId id) const { return *entries_[std::size_t(id)].data; }
  bool round(MeshId id) const { return entries_[std::size_t(id)].round; }  // patterns follow the centre
  // One of the built-in shapes, as generated (not data added under its name).
  bool generated(MeshId id) const { return entries_[std::size_t(id)].generated; }
  const std::string& name(MeshId id) const { return entries_[std::size_t(id)].name; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<MeshData> data;
    bool round = false;
    bool generated = false;
  };
  std::vector<Entry> entries_;
  std::map<std::string, MeshId> byName_;
};

}  // namespace gr
