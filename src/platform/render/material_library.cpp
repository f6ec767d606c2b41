// material_library.cpp -- material files -> Material values.
#include "platform/render/material_library.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/json_document.h"
#include "platform/render/json_fields.h"

namespace gr {

namespace {

// Reads material files into a name-to-Material map, resolving "extends" so that a parent is in the
// library before its child is parsed. loadDirectory() feeds files to loadFile() in sorted order;
// that walks each file's materials, parents first, and passes them through parseMaterial() to
// add(). Errors travel as JsonFieldError inside a file and leave loadFile() as a message, where an
// empty string means success.
Material parseMaterial(const std::string& name, const nlohmann::json& j, const std::string& where,
                       const MaterialLibrary& lib) {
  JsonFields f(j, where);
  f.onlyKeys({"extends",           "baseColor",     "secondaryColor",
              "accentColor",       "emissive",      "emissiveIntensity",
              "emissiveOnPattern", "shininess",     "specular",
              "reflectivity",      "opacity",       "unlit",
              "doubleSided",       "castShadows",   "pattern",
              "patternScale",      "patternParams", "text",
              "trimWidth",         "trimColor",     "rim"});
  Material m;
  const std::string parent = f.text("extends", "");
  if (!parent.empty()) {
    const Material* base = lib.find(parent);
    if (!base) throw JsonFieldError(f.path("extends") + ": no material named \"" + parent + "\"");
    // Copying the parent first makes its values the fallbacks of the reads below. A child that
    // sets only "opacity" keeps the parent's shininess, pattern and text.
    m = *base;
  }
  m.name = name;
  m.baseColor = f.color("baseColor", m.baseColor);
  m.secondaryColor = f.color("secondaryColor", m.secondaryColor);
  m.accentColor = f.color("accentColor", m.accentColor);
  m.emissive = f.color("emissive", m.emissive);
  m.emissiveIntensity = f.number("emissiveIntensity", m.emissiveIntensity);
  m.emissiveOnPattern = f.boolean("emissiveOnPattern", m.emissiveOnPattern);
  m.shininess = std::max(1.0f, f.number("shininess", m.shininess));
  m.specular = f.number("specular", m.specular);
  m.reflectivity = f.number("reflectivity", m.reflectivity);
  m.opacity = std::clamp(f.number("opacity", m.opacity), 0.0f, 1.0f);
  m.unlit = f.boolean("unlit", m.unlit);
  m.doubleSided = f.boolean("doubleSided", m.doubleSided);
  m.castShadows = f.boolean("castShadows", m.castShadows);
  if (const auto* p = f.find("pattern")) {
    // A value that is not a string takes the same error as an unknown name.
    const auto pattern = p->is_string() ? patternFromName(p->get<std::string>()) : std::nullopt;
    if (!pattern) throw JsonFieldError(f.path("pattern") + ": unknown pattern " + jsonExcerpt(*p));
    m.pattern = *pattern;
  }
  m.patternScale = f.number("patternScale", m.patternScale);
  if (const auto* p = f.find("patternParams")) {
    if (!p->is_array() || p->size() > 4) throw JsonFieldError(f.path("patternParams") + ": expected up to 4 numbers");
    // Only the given entries are replaced: [0.3] sets x and leaves y, z and w as inherited or
    // default.
    for (std::size_t i = 0; i < p->size(); ++i) {
      const auto v = jsonFloat((*p)[i]);
      if (!v) throw JsonFieldError(f.path("patternParams") + ": expected numbers, got " + jsonExcerpt(*p));
      m.patternParams[int(i)] = *v;
    }
  }
  m.trimWidth = std::max(0.0f, f.number("trimWidth", m.trimWidth));
  m.trimColor = f.color("trimColor", m.trimColor);
  m.rim = std::max(0.0f, f.number("rim", m.rim));
  m.text = f.text("text", m.text);
  if (m.text.size() > 4) throw JsonFieldError(f.path("text") + ": at most 4 letters, got \"" + m.text + "\"");
  return m;
}

}  // namespace

void MaterialLibrary::add(Material material) {
  // The name is copied because the material is moved from in the next statement. Adding a name
  // again replaces its Material, so a pointer from find() holds only until then.
  auto name = material.name;
  materials_[name] = std::make_unique<Material>(std::move(material));
}

const Material* MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

std::string MaterialLibrary::loadFile(const std::string& path) {
  try {
    const nlohmann::json doc = readJsonFile(path);
    // The ": " ending makes paths read as "file: /key", since JsonFields puts a slash before the
    // key.
    JsonFields top(doc, path + ": ");
    top.onlyKeys({"materials"});
    const auto* list = top.find("materials");
    if (!list || !list->is_object()) throw JsonFieldError(path + ": /materials: expected an object of materials");
    // Must run before resolving, which takes a name already in the library as done and would skip
    // the clash silently. Checking the whole file first also means a clash adds nothing from it.
    for (auto it = list->begin(); it != list->end(); ++it)
      if (find(it.key())) throw JsonFieldError(path + ": /materials/" + it.key() + ": material defined twice");
    // A material may extend one written later in the same file: parents first.
    std::vector<std::string> resolving;
    std::function<void(const std::string&)> resolve = [&](const std::string& name) {
      if (find(name)) return;
      // The const operator[] needs an existing key; names come from the list itself or have passed
      // contains().
      const nlohmann::json& entry = (*list)[name];
      const std::string where = path + ": /materials/" + name;
      // `resolving` holds the chain of children waiting for a parent. If A extends B and B extends
      // A, the chain is A, B when A comes up again, and this stops the endless recursion.
      if (std::find(resolving.begin(), resolving.end(), name) != resolving.end())
        throw JsonFieldError(where + "/extends: materials extend each other in a circle");
      if (entry.is_object() && entry.contains("extends") && entry["extends"].is_string()) {
        const std::string parent = entry["extends"].get<std::string>();
        // A parent outside this file is left to parseMaterial(), which finds it among the
        // materials loaded earlier or reports it.
        if (list->contains(parent)) {
          resolving.push_back(name);
          resolve(parent);
          resolving.pop_back();
        }
      }
      add(parseMaterial(name, entry, where, *this));
    };
    for (auto it = list->begin(); it != list->end(); ++it) resolve(it.key());
  } catch (const JsonFieldError& e) {
    return std::string("materials: ") + e.what();
  }
  return {};
}

std::string MaterialLibrary::loadDirectory(const std::string& dir) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  // A folder that cannot be opened gives an empty loop and sets ec, so the check comes after it.
  if (ec) return "materials: cannot read the folder " + dir + ": " + ec.message();
  // Directory order is unspecified; sorting makes it repeatable which files can extend materials
  // of others.
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (auto error = loadFile(file); !error.empty()) return error;
  return {};
}

}  // namespace gr
