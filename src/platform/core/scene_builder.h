// scene_builder.h -- turns object definitions of scene and template files into
// objects. Nothing it builds runs a hook until the whole file is in place; a file
// that fails leaves nothing behind.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler
// degrees), "scale", "components": [{"type": "Ball", "jumpPower": 5, ...}],
// "children": [...]}, or {"template": "Gem", ...the same keys as overrides...,
// "overrides": {"Child/Path": {...}}}. In an override, the n-th component entry of a
// type sets fields on the n-th component of that type; a missing one is added. A
// template may mark a component {"type": ..., "id": "top"}; an override entry
// {"id": "top", ...} then sets that one, and fails when no component has the id.
// {"include": "Group", "position": [...], "overrides": {...}} in a list of objects builds
// every object of a group file (see buildInclude). Lists may also hold patterns (repeats, tile maps, scatters:
// scene_patterns.h).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/load_context.h"

namespace gr {

class Engine;
class GameObject;
class Scene;
class Transform;
class Component;
class ComponentType;

class SceneBuilder {
 public:
  // The most objects one file may build, template copies included: a file that would
  // multiply past it is refused instead of exhausting memory.
  static constexpr int kMaxObjects = 20000;
  // The deepest chain of templates inside templates.
  static constexpr int kMaxTemplateDepth = 16;

  SceneBuilder(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}

  // Builds one object tree under `parent` (or as a root of the scene).
  std::shared_ptr<GameObject> build(const nlohmann::json& def, Transform* parent, LoadContext& ctx);
  // Builds a copy of a template file.
  std::shared_ptr<GameObject> buildTemplate(const std::string& name, Transform* parent, LoadContext& outer);
  // Every root of a scene document {"objects": [...]}.
  void buildScene(const nlohmann::json& doc, LoadContext& ctx);

  // Lets hooks run on everything built; call after the references are resolved.
  void finish();
  // Takes everything built out of the hierarchy again (after a failure).
  void discard();

  static void readFields(Component& c, const ComponentType& type, const nlohmann::json& entry, LoadContext& ctx);

 private:
  void applyObject(GameObject& o, const nlohmann::json& def, LoadContext& ctx, bool isOverride);
  void buildInclude(const nlohmann::json& def, Transform* parent, LoadContext& outer);
  void buildList(const nlohmann::json& defs, Transform* parent, LoadContext& ctx);
  Component* componentById(GameObject& o, const std::string& id, const ComponentType* type, LoadContext& ctx) const;
  void applyComponents(GameObject& o, const nlohmann::json& list, LoadContext& ctx, bool isOverride);
  std::shared_ptr<GameObject> makeObject(const std::string& name, Transform* parent, LoadContext& ctx);
  void readScale(Transform& t, const nlohmann::json& value, LoadContext& ctx);

  Engine& engine_;
  Scene& scene_;
  std::vector<std::shared_ptr<GameObject>> built_;
  std::vector<std::shared_ptr<GameObject>> roots_;  // built without a parent in the scene
  std::vector<std::unique_ptr<ReferenceScope>> scopes_;
  std::unordered_map<const Component*, std::string> componentIds_;  // ids given in files, while building
  int depth_ = 0;
  int objectCount_ = 0;
};

}  // namespace gr
