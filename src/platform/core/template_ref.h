// template_ref.h -- a field naming a template file of content/templates/, from which
// copies are made at run time (a gem, a particle effect, a ball skin).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

namespace gr {

struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx);
  static void remap(TemplateRef&, const CloneMap&) {}
};

}  // namespace gr
