// scene_builder.cpp -- objects from JSON definitions.
#include "platform/core/scene_builder.h"

#include <algorithm>
#include <map>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_patterns.h"

namespace gr {

namespace {
// The one list of keys an object definition may hold. build() refuses a key that is missing here,
// and the two override loops use the same list minus "template" and "overrides", so a new key must
// be added here as well as read in applyObject. "comment" is accepted and then ignored.
const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position",  "rotation",
                                   "scale", "components", "children", "template", "overrides", "comment"};

bool isObjectKey(const std::string& k) {
  return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), k) != std::end(kObjectKeys);
}
}  // namespace

// Creates an empty object and links it into the hierarchy at once, before its fields are read.
// objectCount_ spans the whole builder, nested templates and includes too, so the object numbered
// 20000 is still made and the next one fails the load.
std::shared_ptr<GameObject> SceneBuilder::makeObject(const std::string& name, Transform* parent, LoadContext& ctx) {
  if (++objectCount_ > kMaxObjects)
    ctx.fail("more than " + std::to_string(kMaxObjects) + " objects in one scene (templates that multiply?)");
  auto o = std::make_shared<GameObject>(engine_, name);
  // Stays set until finish() clears it for the whole file.
  o->building_ = true;
  o->scene_ = &scene_;
  // A child takes the scene of its parent, which need not be scene_. Only parentless objects enter
  // roots_, the list discard() uses to clean up the scene.
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(o);
    o->scene_ = parent->gameObject().scene_;
  } else {
    scene_.roots_.push_back(o);
    roots_.push_back(o);
  }
  // Kept in creation order, so what a nested call made is the tail of the list; buildInclude
  // relies on this.
  built_.push_back(o);
  return o;
}

// Makes one object from its definition. With "template" the copy is built first and the remaining
// keys are laid over it; otherwise a bare object is made and filled. Unknown keys fail before
// anything is created.
std::shared_ptr<GameObject> SceneBuilder::build(const nlohmann::json& def, Transform* parent, LoadContext& ctx) {
  if (!def.is_object()) ctx.fail("expected an object definition, found " + jsonTypeName(def));
  for (auto it = def.begin(); it != def.end(); ++it)
    if (!isObjectKey(it.key())) ctx.fail("unknown key \"" + it.key() + "\" in an object");
  if (def.contains("template")) {
    if (!def["template"].is_string()) ctx.fail("\"template\" must be a template name");
    std::shared_ptr<GameObject> o = buildTemplate(def["template"].get<std::string>(), parent, ctx);
    // Uses ctx, the context of the file that wrote these keys, not the one buildTemplate made for
    // the template file. By now the template's own references have been resolved.
    applyObject(*o, def, ctx, true);
    return o;
  }
  if (def.contains("overrides")) ctx.fail("\"overrides\" belongs to a template copy");
  // Read ahead of the other keys because makeObject needs it; applyObject therefore skips the name
  // on a fresh object.
  std::string name = "GameObject";
  if (def.contains("name")) {
    PathPart p(ctx, "name");
    FieldCodec<std::string>::read(def["name"], name, ctx);
  }
  std::shared_ptr<GameObject> o = makeObject(name, parent, ctx);
  applyObject(*o, def, ctx, false);
  return o;
}

// Builds a template in its own LoadContext and reference scope, so its references are resolved
// among its own objects before the caller applies overrides. depth_ counts open templates and
// includes together and ends the recursion of a template that contains itself.
std::shared_ptr<GameObject> SceneBuilder::buildTemplate(const std::string& name, Transform* parent,
                                                        LoadContext& outer) {
  if (depth_ > kMaxTemplateDepth)
    outer.fail("templates nest more than " + std::to_string(kMaxTemplateDepth) +
               " deep (a template that contains itself?)");
  std::string error;
  auto def = engine_.templates().get(name, &error);
  if (!def) outer.fail(error);
  LoadContext ctx(engine_, engine_.templates().fileOf(name));
  // scopes_ owns each scope through a unique_ptr, so this raw pointer stays good when nested
  // templates make the vector grow, and the scope outlives the local ctx.
  scopes_.push_back(std::make_unique<ReferenceScope>());
  ReferenceScope* scope = scopes_.back().get();
  scope->isTemplate = true;
  ctx.setScope(scope);
  ++depth_;
  std::shared_ptr<GameObject> o = build(*def, parent, ctx);
  --depth_;
  // The scope must know its root before the fixups run.
  scope->roots = {o.get()};
  ctx.runFixups();
  return o;
}

// Writes only the keys present in def and leaves the rest as they are, which is why one method
// serves both fresh objects and overrides. Components come before children, and "overrides" comes
// last so that its paths can also reach children added by this same definition.
void SceneBuilder::applyObject(GameObject& o, const nlohmann::json& def, LoadContext& ctx, bool isOverride) {
  // build() has already named a fresh object, so only an override renames here.
  if (isOverride && def.contains("name")) {
    PathPart p(ctx, "name");
    std::string n;
    FieldCodec<std::string>::read(def["name"], n, ctx);
    o.name_ = n;
  }
  if (def.contains("tag")) {
    PathPart p(ctx, "tag");
    FieldCodec<std::string>::read(def["tag"], o.tag_, ctx);
  }
  if (def.contains("layer")) {
    PathPart p(ctx, "layer");
    FieldCodec<int>::read(def["layer"], o.layer_, ctx);
  }
  if (def.contains("active")) {
    PathPart p(ctx, "active");
    FieldCodec<bool>::read(def["active"], o.active_, ctx);
  }
  Transform& t = o.transform_;
  if (def.contains("position")) {
    PathPart p(ctx, "position");
    FieldCodec<Vec3>::read(def["position"], t.localPosition_, ctx);
  }
  if (def.contains("rotation")) {
    PathPart p(ctx, "rotation");
    FieldCodec<Quat>::read(def["rotation"], t.localRotation_, ctx);
  }
  if (def.contains("scale")) {
    PathPart p(ctx, "scale");
    readScale(t, def["scale"], ctx);
  }
  if (def.contains("components")) {
    PathPart p(ctx, "components");
    applyComponents(o, def["components"], ctx, isOverride);
  }
  if (def.contains("children")) {
    PathPart p(ctx, "children");
    const auto& kids = def["children"];
    if (!kids.is_array()) ctx.fail("expected an array of objects");
    // Children are appended. In an override they join those the template already has and replace
    // none.
    buildList(kids, &t, ctx);
  }
  // Only template copies get this far with the key, since build() and the override loops refuse it
  // elsewhere.
  if (def.contains("overrides")) {
    PathPart p(ctx, "overrides");
    const auto& ov = def["overrides"];
    if (!ov.is_object()) ctx.fail("expected {\"Child/Path\": {...}}");
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      PathPart q(ctx, it.key());
      // Paths start below this object: with "A/B" on a copy, A is one of its children, not the
      // copy itself.
      Transform* target = t.find(it.key());
      if (!target) ctx.fail("the template has no child at \"" + it.key() + "\"");
      if (!it.value().is_object()) ctx.fail("expected an object definition");
      // With "template" and "overrides" barred, an override can't nest another one, though it may
      // still add children or components.
      for (auto k = it.value().begin(); k != it.value().end(); ++k)
        if (!isObjectKey(k.key()) || k.key() == "template" || k.key() == "overrides")
          ctx.fail("unknown key \"" + k.key() + "\" in an override");
      applyObject(target->gameObject(), it.value(), ctx, true);
    }
  }
}

// Builds the entries in file order, each being an include, a pattern that expands to several
// definitions, or a plain object. Callers have checked that defs is an array. A null parent makes
// the results roots of the scene.
void SceneBuilder::buildList(const nlohmann::json& defs, Transform* parent, LoadContext& ctx) {
  for (std::size_t i = 0; i < defs.size(); ++i) {
    PathPart q(ctx, "[" + std::to_string(i) + "]");
    if (defs[i].is_object() && defs[i].contains("include")) {
      buildInclude(defs[i], parent, ctx);
      continue;
    }
    if (!isPattern(defs[i])) {
      build(defs[i], parent, ctx);
      continue;
    }
    for (const ExpandedObject& e : expandPattern(defs[i], ctx)) {
      // Adds the place within the pattern to the list position, so an error names the single copy
      // that failed.
      PathPart w(ctx, e.where);
      build(e.def, parent, ctx);
    }
  }
}

// {"include": "Level/Kit", "position": [...], "overrides": {"Ball/Camera Target": {...}}}
// builds every object of a group file {"objects": [...], "anchor": "Ball"}; the
// position goes to the anchor, and override paths start with the name of a root.
void SceneBuilder::buildInclude(const nlohmann::json& def, Transform* parent, LoadContext& outer) {
  // Two contexts are at work from here on: outer for what the including file wrote (position,
  // overrides) and ctx for the contents of the group file.
  for (auto it = def.begin(); it != def.end(); ++it)
    if (it.key() != "include" && it.key() != "position" && it.key() != "overrides" && it.key() != "comment")
      outer.fail("unknown key \"" + it.key() + "\" in an include");
  if (!def["include"].is_string()) outer.fail("\"include\" must be a template name");
  const std::string name = def["include"].get<std::string>();
  std::string error;
  auto group = engine_.templates().get(name, &error);
  if (!group) outer.fail(error);
  LoadContext ctx(engine_, engine_.templates().fileOf(name));
  if (!group->is_object() || !group->contains("objects") || !(*group)["objects"].is_array())
    ctx.fail("an included file holds {\"objects\": [...], \"anchor\": \"Name\"}");
  for (auto it = group->begin(); it != group->end(); ++it)
    if (it.key() != "objects" && it.key() != "anchor" && it.key() != "comment")
      ctx.fail("unknown key \"" + it.key() + "\" in an included file");
  if (depth_ > kMaxTemplateDepth)
    outer.fail("templates nest more than " + std::to_string(kMaxTemplateDepth) +
               " deep (a template that contains itself?)");
  // Unlike in buildTemplate, isTemplate is left at its default for a group.
  scopes_.push_back(std::make_unique<ReferenceScope>());
  ReferenceScope* scope = scopes_.back().get();
  ctx.setScope(scope);
  // Marks where this group begins in built_. The tail also holds descendants, so the loop below
  // keeps only objects directly under parent: for a Ball with a child Camera Target, both are in
  // the tail but only Ball is a root of the group.
  const std::size_t firstBuilt = built_.size();
  ++depth_;
  {
    PathPart p(ctx, "objects");
    buildList((*group)["objects"], parent, ctx);
  }
  --depth_;
  std::vector<GameObject*> made;
  for (std::size_t i = firstBuilt; i < built_.size(); ++i)
    if (built_[i]->transform_.parent_ == parent) made.push_back(built_[i].get());
  scope->roots = made;
  // References inside the group are resolved before the position and the overrides are applied.
  ctx.runFixups();
  // The first root with the name wins. Names are compared as they stand now, so a root renamed by
  // an earlier override is found under its new name.
  auto rootNamed = [&](const std::string& n) -> GameObject* {
    for (GameObject* o : made)
      if (o->name_ == n) return o;
    return nullptr;
  };
  // Sets the local position of the anchor alone, replacing the one from the group file. The other
  // roots don't move with it.
  if (def.contains("position")) {
    PathPart p(outer, "position");
    const std::string anchor = group->value("anchor", std::string());
    GameObject* a = rootNamed(anchor);
    if (!a) outer.fail("the included file names no \"anchor\" object to place");
    FieldCodec<Vec3>::read(def["position"], a->transform_.localPosition_, outer);
  }
  if (!def.contains("overrides")) return;
  PathPart p(outer, "overrides");
  const auto& ov = def["overrides"];
  if (!ov.is_object()) outer.fail("expected {\"Root/Child/Path\": {...}}");
  for (auto it = ov.begin(); it != ov.end(); ++it) {
    PathPart q(outer, it.key());
    const std::string& path = it.key();
    // "Ball/Camera Target" splits at 4 into the root "Ball" and the path "Camera Target" searched
    // below it. A path without a slash, such as "Ball", addresses the root itself.
    const std::size_t slash = path.find('/');
    GameObject* r = rootNamed(path.substr(0, slash));
    Transform* target =
        r && slash != std::string::npos ? r->transform_.find(path.substr(slash + 1)) : (r ? &r->transform_ : nullptr);
    if (!target) outer.fail("the included file has no object at \"" + path + "\"");
    if (!it.value().is_object()) outer.fail("expected an object definition");
    for (auto k = it.value().begin(); k != it.value().end(); ++k)
      if (!isObjectKey(k.key()) || k.key() == "template" || k.key() == "overrides")
        outer.fail("unknown key \"" + k.key() + "\" in an override");
    applyObject(target->gameObject(), it.value(), outer, true);
  }
}

// An override entry {"id": "top", ...} addresses the component the template marked with
// that id (its type may be left out); an id that matches nothing is a load error.
Component* SceneBuilder::componentById(GameObject& o, const std::string& id, const ComponentType* type,
                                       LoadContext& ctx) const {
  // Looks only at components of this one object. If two share an id, the first in component order
  // is taken; a null type accepts whatever type it has.
  for (const auto& c : o.components_) {
    auto found = componentIds_.find(c.get());
    if (found == componentIds_.end() || found->second != id) continue;
    if (type && c->type() != type) ctx.fail("the component with id \"" + id + "\" is a " + c->type()->name);
    return c.get();
  }
  ctx.fail("the template has no component with id \"" + id + "\" on \"" + o.name_ + "\"");
}

// One number scales all three axes alike.
void SceneBuilder::readScale(Transform& t, const nlohmann::json& value, LoadContext& ctx) {
  // A value that isn't a number goes to the Vec3 reader, which accepts or rejects it.
  if (!value.is_number()) return FieldCodec<Vec3>::read(value, t.localScale_, ctx);
  float uniform = 1.0f;
  FieldCodec<float>::read(value, uniform, ctx);
  t.localScale_ = Vec3(uniform);
}

// Finds or creates the component each entry speaks of, then reads its fields. On a fresh object
// each entry creates one; in an override an entry picks its target by id, or else by its position
// among entries of the same type.
void SceneBuilder::applyComponents(GameObject& o, const nlohmann::json& list, LoadContext& ctx, bool isOverride) {
  if (!list.is_array()) ctx.fail("expected an array of components [{\"type\": ...}]");
  std::map<std::string, int> seen;  // occurrences of each type in this list
  for (std::size_t i = 0; i < list.size(); ++i) {
    PathPart p(ctx, "[" + std::to_string(i) + "]");
    const auto& entry = list[i];
    if (!entry.is_object()) ctx.fail("a component needs a \"type\" string");
    std::string id;
    if (entry.contains("id")) {
      PathPart q(ctx, "id");
      FieldCodec<std::string>::read(entry["id"], id, ctx);
      if (id.empty()) ctx.fail("a component id is a non-empty string");
    }
    // An id has two meanings: on a fresh object it labels the new component, in an override it
    // selects a labelled one. Only the second lets "type" be left out.
    const bool byId = isOverride && !id.empty();
    if ((!entry.contains("type") && !byId) || (entry.contains("type") && !entry["type"].is_string()))
      ctx.fail("a component needs a \"type\" string");
    const ComponentType* type = nullptr;
    if (entry.contains("type")) {
      const std::string typeName = entry["type"].get<std::string>();
      type = ComponentRegistry::global().byName(typeName);
      if (!type) ctx.fail("unknown component type \"" + typeName + "\"");
    }
    if (byId) {
      Component* target = componentById(o, id, type, ctx);
      // Takes the type from the component, as type is null when the entry gave none.
      readFields(*target, *target->type(), entry, ctx);
      continue;
    }
    const std::string typeName = type->name;
    Component* target = nullptr;
    if (isOverride) {
      // want is the number of same-type components to pass over, and it drops only on a type
      // match. With components Ball, Gem, Gem, the second Gem entry has want 1: the first Gem
      // lowers it to 0 and the second is chosen. A third Gem entry finds none and adds one.
      // Entries with an id don't count.
      int want = seen[typeName]++;
      for (const auto& c : o.components_)
        if (c->type() == type && want-- == 0) {
          target = c.get();
          break;
        }
    }
    if (!target) {
      auto c = type->create();
      // Must come before the move below, which empties c. Later entries compare this type when
      // they look for a match.
      c->type_ = type;
      target = o.addComponent(std::move(c));
    }
    // Reached with an id only on a fresh object, since override entries with an id have already
    // continued.
    if (!id.empty()) componentIds_[target] = id;
    readFields(*target, *type, entry, ctx);
  }
}

// Sets the fields the entry names and leaves the others alone. nlohmann::json keeps object keys
// sorted, so fields are read in key order rather than file order, and a reader can't count on
// another field having been written before it.
void SceneBuilder::readFields(Component& c, const ComponentType& type, const nlohmann::json& entry, LoadContext& ctx) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "comment" || key == "id") continue;
    if (key == "enabled") {
      PathPart p(ctx, key);
      bool en = true;
      FieldCodec<bool>::read(it.value(), en, ctx);
      c.enabled_ = en;
      continue;
    }
    const FieldInfo* f = type.field(key);
    if (!f) ctx.fail(type.name + " has no field \"" + key + "\"");
    // A LoadError passes on unchanged; other exceptions are turned into a load failure that names
    // the field.
    try {
      f->read(c, it.value(), ctx);
    } catch (const LoadError&) {
      throw;
    } catch (const std::exception& e) {  // a reader of another folder let a library error through
      PathPart p(ctx, key);
      ctx.fail(e.what());
    }
  }
}

// Builds the roots of a scene document but leaves its references unresolved: the caller runs the
// fixups on ctx, then calls finish() or, after a failure, discard().
void SceneBuilder::buildScene(const nlohmann::json& doc, LoadContext& ctx) {
  if (!doc.is_object()) ctx.fail("a scene file holds {\"objects\": [...]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "comment") ctx.fail("unknown key \"" + it.key() + "\" in a scene");
  if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.fail("a scene file holds {\"objects\": [...]}");
  scopes_.push_back(std::make_unique<ReferenceScope>());
  ReferenceScope* scope = scopes_.back().get();
  ctx.setScope(scope);
  PathPart p(ctx, "objects");
  buildList(doc["objects"], nullptr, ctx);
  // Filled only after the whole list is built, when roots_ is complete.
  for (const auto& r : roots_) scope->roots.push_back(r.get());
}

// Call before activating the objects. Dropping built_ gives up the builder's references, and the
// hierarchy keeps the objects alive from then on.
void SceneBuilder::finish() {
  for (auto& o : built_) o->building_ = false;
  built_.clear();
}

// Unlinks from both sides: roots from the scene, and each object from its parent, which matters
// when the parent existed before this build. built_ holds the objects until the loop is over, so
// the parent_ pointers stay valid while the child lists are edited.
void SceneBuilder::discard() {
  for (auto& r : roots_) {
    auto& list = scene_.roots_;
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
  }
  for (auto& o : built_) {
    if (Transform* p = o->transform_.parent_) {
      auto& kids = p->children_;
      kids.erase(std::remove(kids.begin(), kids.end(), o), kids.end());
    }
  }
  built_.clear();
  roots_.clear();
}

}  // namespace gr
