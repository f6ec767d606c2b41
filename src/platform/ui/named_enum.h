// named_enum.h -- reading enum fields by name in scene data ("middleCenter",
// "roundedRect"), with a message listing the names a field takes.
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

namespace gr {

template <class E>
using EnumNameTable = std::span<const std::pair<E, const char*>>;

template <class E>
void readNamedEnum(const nlohmann::json& j, E& out, LoadContext& ctx, EnumNameTable<E> names) {
  std::string all;
  for (const auto& [value, name] : names) all += (all.empty() ? "" : ", ") + std::string(name);
  if (!j.is_string()) ctx.fail("expected one of " + all + ", found " + jsonTypeName(j));
  const std::string s = j.get<std::string>();
  for (const auto& [value, name] : names)
    if (s == name) {
      out = value;
      return;
    }
  ctx.fail("unknown value \"" + s + "\" (one of " + all + ")");
}

template <class E>
const char* enumName(E value, EnumNameTable<E> names) {
  for (const auto& [v, name] : names)
    if (v == value) return name;
  return "";
}

}  // namespace gr
