// The materials a scene file names, found before the scene is built: in any component
// field, through templates and the templates they use, each once.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/template_library.h"
#include "platform/render/material_library.h"
#include "platform/render/scene_materials.h"

namespace gr {
namespace {

// Runs the search on a scene text and reduces the materials found to their names. Duplicates are
// kept, so comparing with the expected list also proves that each material is reported once.
std::vector<std::string> namesIn(const char* sceneText, TemplateLibrary& templates, const MaterialLibrary& library) {
  std::vector<std::string> names;
  for (const Material* m : materialsNamedIn(nlohmann::json::parse(sceneText), templates, library))
    names.push_back(m->name);
  std::sort(names.begin(), names.end());  // the order found is no promise
  return names;
}

TEST(SceneMaterials, NamesAreFoundInFieldsAndTemplatesEachOnce) {
  MaterialLibrary library;
  // No scene or template below mentions "Unused", so it must never turn up: being in the library
  // is not enough.
  for (const char* name : {"Stone", "Glass", "Gold", "Trim", "Unused"}) {
    Material m;
    m.name = name;
    library.add(m);
  }
  TemplateLibrary templates("/nowhere");
  // Crate refers to Crate Lid, which is added only later: templates are looked up by name during
  // the search, not when they are added.
  templates.add("Crate", nlohmann::json::parse(R"({"name": "Crate", "children": [{"template": "Crate Lid"}],
      "components": [{"type": "MeshRenderer", "material": "Gold"}]})"));
  templates.add("Effects/Sparks", nlohmann::json::parse(R"({"name": "Sparks", "components": [
      {"type": "MeshRenderer", "material": "Glass"}]})"));
  // The field is called trimMaterial and its component type is not registered here, so the search
  // works on the JSON alone and is not tied to one field name.
  templates.add("Crate Lid",
                nlohmann::json::parse(R"({"name": "Lid", "components": [{"type": "Slab", "trimMaterial": "Trim"}]})"));
  struct Case {
    const char* what;
    const char* scene;
    std::vector<std::string> expected;
  };
  // In the second case both crates give Gold and, through the lid, Trim; the override adds Stone,
  // so three names remain from two uses. A single field naming a template is followed, but a list
  // of templates is not, although a list of materials counts. In the last case "Stone Wall" only
  // contains a material's name, which is no match, and the missing template is passed over without
  // an error.
  const Case cases[] = {
      {"a renderer's field and a generated part's",
       R"({"objects": [
          {"name": "Floor", "components": [{"type": "MeshRenderer", "material": "Stone"}]},
          {"name": "Pane", "components": [{"type": "Slab", "size": [1, 2, 3], "materials": ["Glass", "Stone"]}]}]})",
       {"Glass", "Stone"}},
      {"through a template and the one it uses, used twice",
       R"({"objects": [
          {"template": "Crate", "name": "A"}, {"template": "Crate", "name": "B",
           "overrides": {"Lid": {"components": [{"type": "MeshRenderer", "material": "Stone"}]}}}]})",
       {"Gold", "Stone", "Trim"}},
      {"a template a component makes later",
       R"({"objects": [
          {"name": "Goal", "components": [{"type": "Goal", "winEffect": "Effects/Sparks", "effectAgain": "Effects/Sparks"}]}]})",
       {"Glass"}},
      {"a list of templates to choose from",
       R"({"objects": [
          {"name": "Settings", "components": [{"type": "Settings", "skins": ["Effects/Sparks", "Crate"]}]}]})",
       {}},
      {"strings that are not materials, and a template that is not there",
       R"({"objects": [
          {"name": "Stone Wall", "tag": "Gold Pillar", "template": "Missing", "components": []}]})",
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(namesIn(c.scene, templates, library), c.expected) << c.what;
}

}  // namespace
}  // namespace gr
