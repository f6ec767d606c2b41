// material_library.h -- the named materials of content/materials/*.json.
//
// A file holds {"materials": {"Stone": {...}, ...}}; a material may start from
// another with "extends": "Name" (anywhere in the same file, or in a file loaded
// before it; files load in name order). Names are unique across all files. Lookups of an
// unknown name return null: scene loading reports them with the scene's path.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/material.h"

namespace gr {

class MaterialLibrary {
 public:
  // Loads every *.json of `dir`. Returns "" or a message naming file, path and cause.
  std::string loadDirectory(const std::string& dir);
  // Adds one file's materials; same error contract.
  std::string loadFile(const std::string& path);
  void add(Material material);

  const Material* find(const std::string& name) const;
  std::size_t size() const { return materials_.size(); }
  const std::map<std::string, std::unique_ptr<Material>>& all() const { return materials_; }

 private:
  std::map<std::string, std::unique_ptr<Material>> materials_;  // stable addresses
};

}  // namespace gr
