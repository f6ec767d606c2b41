// reflection.cpp -- the component registry and the field readers of the core types.
#include "platform/core/reflection.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/event_binding.h"
#include "platform/core/template_ref.h"

namespace gr {

// Holds the table of component types, found by name or by C++ type, and reads colours, template
// names and event bindings from JSON. Readers report bad input by throwing through the load
// context, so a value that fails ends the load of its field. An event binding ties the two halves
// together: its names are checked against the table when read, as far as they are given, and
// looked up again on the live components when it is invoked. Types must therefore be registered
// before a file that names them is read.
const FieldInfo* ComponentType::field(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::method(const std::string& n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
  // Built on first use, so types can be registered during static initialisation whatever the order
  // of the source files.
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::add(const std::string& name, std::type_index type) {
  auto it = byName_.find(name);
  // A name that is already known returns its existing entry, and the `type` passed this time is
  // ignored.
  if (it != byName_.end()) return *it->second;
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  ComponentType* raw = t.get();
  byName_[name] = std::move(t);
  // byName_ owns the entry and byType_ only points to it. The entry lives on the heap, so the
  // pointer holds while the maps grow.
  byType_[type] = raw;
  return *raw;
}

const ComponentType* ComponentRegistry::byName(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::byType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, t] : byName_) out.push_back(n);
  return out;
}

std::string componentTypeName(const std::type_info& type) {
  const ComponentType* t = ComponentRegistry::global().byType(type);
  // An unregistered type falls back to the library's own name for it, which differs between
  // compilers.
  return t ? t->name : std::string(type.name());
}

float argAsFloat(const MethodArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
  // An empty argument or a string counts as zero; text isn't parsed as a number.
  return 0.0f;
}
int argAsInt(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  return 0;
}
bool argAsBool(const MethodArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
  return false;
}
std::string argAsString(const MethodArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  // Only a string argument yields text; numbers and booleans give an empty string.
  return {};
}

// --- field readers -----------------------------------------------------------

void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
    ctx.fail("expected an array of " + std::to_string(minCount) +
             (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, found " + jsonExcerpt(j));
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto v = jsonFloat(j[i]);
    if (!v) ctx.fail((j[i].is_number() ? "number out of range: " : "expected numbers, found ") + jsonExcerpt(j));
    // `out` needs room for maxCount floats. Elements past the end of a shorter array keep what the
    // caller put there, which readColor() uses for its default alpha.
    out[i] = *v;
  }
}

static float srgbToLinear(float c) {
  // The standard sRGB curve, linear near black and a power above it: 0.5 becomes about 0.214.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

void readColor(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + jsonExcerpt(j));
    // Alpha starts at 255, so "#rrggbb" is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, the last one filling alpha.
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
      auto r = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v[k], 16);
      // from_chars stops quietly at the first bad digit, so "1g" would read as 1; comparing the
      // end pointer catches that.
      if (r.ec != std::errc() || r.ptr != s.data() + 3 + k * 2) ctx.fail("bad hex digits in colour " + jsonExcerpt(j));
    }
    // Only the colour channels go through the curve, as alpha isn't gamma coded: "#ff8000" gives
    // about (1, 0.216, 0, 1).
    out = {srgbToLinear(v[0] / 255.0f), srgbToLinear(v[1] / 255.0f), srgbToLinear(v[2] / 255.0f), v[3] / 255.0f};
    return;
  }
  // Arrays are taken as linear already and aren't converted. Alpha is set first because a
  // three-number array leaves it alone.
  out = Color(0, 0, 0, 1);
  readFloats(j, &out.x, 3, 4, ctx);
}

GameObject* resolveReference(const nlohmann::json& j, LoadContext& ctx, const std::string& where,
                             ReferenceScope* scope) {
  const std::string path = j.get<std::string>();
  GameObject* o = ctx.resolve(path, scope);
  // Uses the `where` and `scope` passed in, not the context's current ones, so it can run as a
  // fixup after the reader has left the field.
  if (!o) throw LoadError(where + ": no object at the path \"" + path + "\" in this file");
  return o;
}

void FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out.name.clear();
    return;
  }
  if (!j.is_string()) ctx.fail("expected a template name, found " + jsonTypeName(j));
  out.name = j.get<std::string>();
  if (!ctx.engine().templates().exists(out.name)) ctx.fail("no template named \"" + out.name + "\"");
}

void FieldCodec<EventBinding>::read(const nlohmann::json& j, EventBinding& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("expected {\"target\", \"method\"...}, found " + jsonTypeName(j));
  // Refusing unknown keys turns a misspelt "arg" into an error instead of a silently missing
  // argument.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
      ctx.fail("unknown key \"" + it.key() + "\" in an event binding");
  if (!j.contains("method") || !j["method"].is_string()) ctx.fail("an event binding needs a \"method\" string");
  out.method = j["method"].get<std::string>();
  if (j.contains("component") && !j["component"].is_string())
    ctx.fail("an event binding's \"component\" must be a component type name, found " + jsonTypeName(j["component"]));
  out.component = j.value("component", std::string());
  // Without a component name the method can't be checked here; invoke() then searches the target's
  // components for it.
  if (!out.component.empty()) {
    const ComponentType* t = ComponentRegistry::global().byName(out.component);
    if (!t) ctx.fail("unknown component type \"" + out.component + "\"");
    if (!t->method(out.method)) ctx.fail(out.component + " has no operation \"" + out.method + "\"");
  }
  // Left empty, the argument means that invoke() passes on the caller's value.
  out.arg = MethodArg{};
  if (j.contains("arg")) {
    const auto& a = j["arg"];
    if (a.is_boolean())
      out.arg = a.get<bool>();
    else if (a.is_number_integer()) {
      // Whole numbers stay ints, so 3 is an int and 3.0 a float. The range test keeps 3000000000
      // from being cut down to an int.
      const auto v = jsonWhole(a, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (!v) ctx.fail("event argument out of range: " + jsonExcerpt(a));
      out.arg = static_cast<int>(*v);
    } else if (a.is_number()) {
      const auto v = jsonFloat(a);
      if (!v) ctx.fail("event argument out of range: " + jsonExcerpt(a));
      out.arg = *v;
    } else if (a.is_string())
      out.arg = a.get<std::string>();
    else
      ctx.fail("an event argument must be a boolean, number or string");
  }
  // Adds "target" to the path for messages from the reader below; a missing key is handed to it as
  // null.
  PathPart part(ctx, "target");
  FieldCodec<Handle<GameObject>>::read(j.value("target", nlohmann::json()), out.target, ctx);
}

bool EventBinding::invoke(const MethodArg& dynamicArg) const {
  GameObject* o = target.get();
  if (!o) return false;
  // An argument written in the file wins over the one the caller supplies.
  const MethodArg& a = std::holds_alternative<std::monostate>(arg) ? dynamicArg : arg;
  for (const auto& c : o->components()) {
    const ComponentType* t = c->type();
    // With no component name, the first component in the object's order that has the method is
    // called, and no other.
    if (!t || (!component.empty() && t->name != component)) continue;
    if (const MethodInfo* m = t->method(method)) {
      // The call may remove the component from its object, so a copy of the pointer keeps it
      // alive; returning straight after avoids walking a changed list.
      std::shared_ptr<Component> keep = c;
      m->call(*keep, a);
      return true;
    }
  }
  return false;
}

void invokeAll(const std::vector<EventBinding>& bindings, const MethodArg& dynamicArg) {
  // The result is ignored, so a binding whose target is gone doesn't stop those after it.
  for (const auto& b : bindings) b.invoke(dynamicArg);
}

}  // namespace gr
