// reflection.h -- every component type registered by name with its fields and its
// named operations.
//
//   registerComponent<Ball>("Ball")
//       .field("jumpPower", &Ball::jumpPower)
//       .method("Move", &Ball::Move);
//
// Scene files set fields by name; scheduling by name, button and slider handlers and
// animation events call operations by name. Registration is process-wide and
// idempotent per name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/load_context.h"

namespace gr {

class Component;

// The one argument an operation called by name can take.
using MethodArg = std::variant<std::monostate, float, int, bool, std::string>;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component&, const CloneMap&)> remap;  // references inside a copied hierarchy
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const MethodArg&)> call;
};

class ComponentType {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::function<std::shared_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(const std::string& n) const;
  const MethodInfo* method(const std::string& n) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& global();
  ComponentType& add(const std::string& name, std::type_index type);
  const ComponentType* byName(const std::string& name) const;
  const ComponentType* byType(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
};

// Converts an operation's argument to what the operation takes.
float argAsFloat(const MethodArg& a);
int argAsInt(const MethodArg& a);
bool argAsBool(const MethodArg& a);
std::string argAsString(const MethodArg& a);

template <class T>
class ComponentBuilder {
 public:
  explicit ComponentBuilder(ComponentType& t) : type_(t) {}

  // A subclass takes over the fields and operations of its registered base class.
  ComponentBuilder& inherit(const std::string& baseName) {
    if (const ComponentType* base = ComponentRegistry::global().byName(baseName)) {
      for (const auto& f : base->fields)
        if (!type_.field(f.name)) type_.fields.push_back(f);
      for (const auto& m : base->methods)
        if (!type_.method(m.name)) type_.methods.push_back(m);
    }
    return *this;
  }

  // `Owner` is T or one of its bases (a field a shared interface declares).
  template <class V, class Owner>
  requires std::is_base_of_v<Owner, T> ComponentBuilder& field(const std::string& name, V Owner::*member) {
    for (const auto& f : type_.fields)
      if (f.name == name) return *this;
    type_.fields.push_back(
        FieldInfo{.name = name,
                  .read =
                      [member, name](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                        PathPart part(ctx, name);
                        FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx);
                      },
                  .remap = [member](Component& c,
                                    const CloneMap& map) { FieldCodec<V>::remap(static_cast<T&>(c).*member, map); }});
    return *this;
  }

  ComponentBuilder& method(const std::string& name, void (T::*fn)()) {
    return add(name, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
  }
  ComponentBuilder& method(const std::string& name, void (T::*fn)(float)) {
    return add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(argAsFloat(a)); });
  }
  ComponentBuilder& method(const std::string& name, void (T::*fn)(int)) {
    return add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(argAsInt(a)); });
  }
  ComponentBuilder& method(const std::string& name, void (T::*fn)(bool)) {
    return add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(argAsBool(a)); });
  }
  ComponentBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
    return add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(argAsString(a)); });
  }
  ComponentBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
    return add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(argAsString(a)); });
  }

 private:
  ComponentBuilder& add(const std::string& name, std::function<void(Component&, const MethodArg&)> call) {
    for (const auto& m : type_.methods)
      if (m.name == name) return *this;
    type_.methods.push_back(MethodInfo{.name = name, .call = std::move(call)});
    return *this;
  }
  ComponentType& type_;
};

template <class T>
ComponentBuilder<T> registerComponent(const std::string& name) {
  ComponentType& t = ComponentRegistry::global().add(name, typeid(T));
  if (!t.create) {
    t.create = [] { return std::make_shared<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
      t.clone = [](const Component& c) -> std::shared_ptr<Component> {
        return std::make_shared<T>(static_cast<const T&>(c));
      };
  }
  return ComponentBuilder<T>(t);
}

}  // namespace gr
