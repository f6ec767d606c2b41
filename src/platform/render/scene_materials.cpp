// scene_materials.cpp -- a walk over a scene file and its templates.
#include "platform/render/scene_materials.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/template_library.h"
#include "platform/render/material_library.h"

namespace gr {

namespace {

struct MaterialWalk {
  TemplateLibrary& templates;
  const MaterialLibrary& library;
  std::vector<const Material*> found;
  std::set<const Material*> seen;
  std::set<std::string> templatesSeen;

  // `listed`: the node is an item of a list. A list of templates is a choice the game
  // makes one at a time (the ball skins), left to its first use; a list of materials
  // is drawn together.
  void visit(const nlohmann::json& node, bool listed = false) {
    if (node.is_string()) {
      visitName(node.get_ref<const std::string&>(), listed);
    } else if (node.is_object()) {
      if (auto t = node.find("template"); t != node.end() && t->is_string()) visitTemplate(t->get<std::string>());
      for (const auto& value : node) visit(value);
    } else if (node.is_array()) {
      for (const auto& value : node) visit(value, true);
    }
  }

  // A material, or a template a component makes later (an effect, a spawned object).
  void visitName(const std::string& name, bool listed) {
    if (const Material* m = library.find(name)) {
      if (seen.insert(m).second) found.push_back(m);
      return;
    }
    if (!listed && !name.empty() && name.find("..") == std::string::npos && !templatesSeen.count(name) &&
        templates.exists(name))
      visitTemplate(name);
  }

  void visitTemplate(const std::string& name) {
    if (!templatesSeen.insert(name).second) return;
    std::string error;
    if (std::shared_ptr<const nlohmann::json> def = templates.get(name, &error)) visit(*def);
  }
};

}  // namespace

std::vector<const Material*> materialsNamedIn(const nlohmann::json& scene, TemplateLibrary& templates,
                                              const MaterialLibrary& library) {
  MaterialWalk walk{templates, library, {}, {}, {}};
  walk.visit(scene);
  return walk.found;
}

}  // namespace gr
