// sprite_ref.cpp -- the sprite field reader.
#include "platform/ui/sprite_ref.h"

#include "platform/core/engine.h"
#include "platform/ui/sprite_library.h"

namespace gr {

// Reads a sprite name and loads the sprite through the shared library at once, so a missing or
// malformed file is reported here; JSON null clears the name.
void FieldCodec<SpriteRef>::read(const nlohmann::json& j, SpriteRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out.name.clear();
    return;
  }
  if (!j.is_string()) ctx.fail("expected a sprite name, found " + jsonTypeName(j));
  std::string error;
  if (!SpriteLibrary::global().find(ctx.engine().contentDir(), j.get<std::string>(), error)) ctx.fail(error);
  out.name = j.get<std::string>();
}

}  // namespace gr
