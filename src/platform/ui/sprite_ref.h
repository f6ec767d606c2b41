// sprite_ref.h -- a field naming a sprite of content/sprites/; checked when the scene
// loads, so a misspelt name is an error naming the scene file, not a blank image.
#pragma once

#include <string>

#include "platform/core/field_codec.h"

namespace gr {

struct SpriteRef {
  std::string name;  // empty: none
  bool empty() const { return name.empty(); }
};

template <>
struct FieldCodec<SpriteRef> {
  static void read(const nlohmann::json& j, SpriteRef& out, LoadContext& ctx);
  static void remap(SpriteRef&, const CloneMap&) {}
};

}  // namespace gr
