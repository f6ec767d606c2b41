// field_codec.h -- how a field's value is read from scene data, and how references
// held in it follow a copied hierarchy.
//
// Other engine folders specialise FieldCodec for their own asset types (clips,
// materials, meshes). Conventions of the data:
//   numbers for bool/int/float; [x, y(, z(, w))] for vectors; rotations as Euler
//   degrees [x, y, z]; colours as "#rrggbb(aa)" (sRGB, converted to linear) or
//   [r, g, b(, a)] already linear; references as a path string (see load_context.h)
//   or null.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/json_document.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"

namespace gr {

// Turns JSON values into typed fields and, after a hierarchy is copied, points the references in
// those fields at the copies. A codec pairs read, which checks the JSON and fills the field, with
// remap, which does nothing for plain values and passes through vectors to the handles inside
// them. References take two steps: read only queues the lookup on the load context, and the field
// is filled when the queued work runs. The code after a ctx.fail call counts on it not returning.
class GameObject;
class Component;

// Original object or component -> its copy, while a hierarchy is duplicated.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

// The primary template has no body, so a field of an unsupported type stops the build. Enable lets
// one specialisation cover a whole family, such as the enums.
template <class T, class Enable = void>
struct FieldCodec;  // specialise for each field type

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number, found " + jsonTypeName(j));
    if constexpr (std::is_integral_v<T>) {
      // The JSON library holds 3.0 as floating point, so it fails here for an integer field
      // although its value is whole.
      if (!j.is_number_integer()) ctx.fail("expected a whole number, found " + jsonExcerpt(j));
      // The range comes from T: an unsigned char takes 0 to 255, so 256 fails. The upper end is
      // capped at the long long maximum, because a 64-bit unsigned maximum would turn negative in
      // the cast.
      const auto v = jsonWhole(j, static_cast<long long>(std::numeric_limits<T>::min()),
                               static_cast<long long>(std::min<unsigned long long>(
                                   std::numeric_limits<T>::max(), std::numeric_limits<long long>::max())));
      if (!v) ctx.fail("whole number out of range: " + jsonExcerpt(j));
      out = static_cast<T>(*v);
    } else {
      const auto v = jsonFloat(j);
      if (!v) ctx.fail("number out of range: " + jsonExcerpt(j));
      out = static_cast<T>(*v);
    }
  }
  static void remap(T&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    const auto v = jsonWhole(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) ctx.fail("expected a whole number, found " + jsonExcerpt(j));
    out = static_cast<T>(*v);
  }
  static void remap(T&, const CloneMap&) {}
};

template <>
struct FieldCodec<bool> {
  static void read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false, found " + jsonTypeName(j));
    out = j.get<bool>();
  }
  static void remap(bool&, const CloneMap&) {}
};

template <>
struct FieldCodec<std::string> {
  static void read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string, found " + jsonTypeName(j));
    out = j.get<std::string>();
  }
  static void remap(std::string&, const CloneMap&) {}
};

void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
  // Equal minimum and maximum counts demand exactly two numbers. They are written through the
  // address of x, so y must follow it directly in memory.
  static void read(const nlohmann::json& j, Vec2& v, LoadContext& ctx) { readFloats(j, &v.x, 2, 2, ctx); }
  static void remap(Vec2&, const CloneMap&) {}
};
template <>
struct FieldCodec<Vec3> {
  static void read(const nlohmann::json& j, Vec3& v, LoadContext& ctx) { readFloats(j, &v.x, 3, 3, ctx); }
  static void remap(Vec3&, const CloneMap&) {}
};
// Vec4 is also Color: see readColor.
void readColor(const nlohmann::json& j, Color& out, LoadContext& ctx);
template <>
struct FieldCodec<Vec4> {
  static void read(const nlohmann::json& j, Vec4& v, LoadContext& ctx) { readColor(j, v, ctx); }
  static void remap(Vec4&, const CloneMap&) {}
};
template <>
struct FieldCodec<Quat> {
  static void read(const nlohmann::json& j, Quat& q, LoadContext& ctx) {
    Vec3 e{0.0f};
    readFloats(j, &e.x, 3, 3, ctx);
    q = quatFromEuler(e);
  }
  static void remap(Quat&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array, found " + jsonTypeName(j));
    out.clear();
    // Full size is set before the first element is read, because a handle element keeps its own
    // address for the queued lookup; growing the vector afterwards would leave that address
    // dangling.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      PathPart part(ctx, "[" + std::to_string(i) + "]");
      FieldCodec<T>::read(j[i], out[i], ctx);
    }
  }
  static void remap(std::vector<T>& v, const CloneMap& map) {
    for (auto& e : v) FieldCodec<T>::remap(e, map);
  }
};

// References: resolved once every object of the file exists.
GameObject* resolveReference(const nlohmann::json& j, LoadContext& ctx, const std::string& where,
                             ReferenceScope* scope);
std::string componentTypeName(const std::type_info& type);

template <class T>
struct FieldCodec<Handle<T>> {
  static void read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.fail("expected an object path or null, found " + jsonTypeName(j));
    // Path and scope are taken now because the context will have moved on when the queued work
    // runs; an error can then still name this field.
    const std::string where = ctx.file() + ": " + ctx.path();
    ReferenceScope* scope = ctx.scope();
    Handle<T>* target = &out;
    nlohmann::json copy = j;
    // The queued lookup writes through target and uses ctx by reference, so the field must not
    // move and the context must live until it has run. The JSON value is captured as a copy and
    // need not last.
    ctx.defer([target, copy, where, scope, &ctx] {
      GameObject* o = resolveReference(copy, ctx, where, scope);
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = Handle<GameObject>(o);
      } else {
        T* c = nullptr;
        // The first component that casts to T wins, in the object's component order, so a derived
        // type matches too.
        for (const auto& comp : o->components())
          if ((c = dynamic_cast<T*>(comp.get()))) break;
        if (!c)
          throw LoadError(where + ": the object \"" + copy.get<std::string>() + "\" has no " +
                          componentTypeName(typeid(T)) + " component");
        *target = Handle<T>(c);
      }
    });
  }
  static void remap(Handle<T>& h, const CloneMap& map) {
    T* t = h.get();
    if (!t) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      auto it = map.objects.find(t);
      // Only targets in the map are redirected. A handle to a child of the original moves to the
      // copied child, while one to an object outside the copied hierarchy keeps pointing there.
      if (it != map.objects.end()) h = Handle<GameObject>(it->second);
    } else {
      auto it = map.components.find(t);
      if (it != map.components.end()) h = Handle<T>(static_cast<T*>(it->second));
    }
  }
};

}  // namespace gr
