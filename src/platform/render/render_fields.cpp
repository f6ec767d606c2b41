// render_fields.cpp -- resolving asset names while a scene loads.
#include "platform/render/render_fields.h"

#include "platform/core/engine.h"
#include "platform/core/json_document.h"
#include "platform/render/render_assets.h"

namespace gr {

namespace {
// Turns the JSON values of a scene's asset fields into pointers or ids from the content folder's
// shared asset set. Each read() checks the value's form with requireName(), looks the name up
// through assetsFor() and reports a failed lookup through the LoadContext. The pointers stored in
// the refs point into that cached set, so they own nothing.
RenderAssets& assetsFor(LoadContext& ctx) {
  auto assets = RenderAssets::forContent(ctx.engine().contentDir());
  if (!assets->error().empty()) ctx.fail(assets->error());
  return *assets;  // cached for the process: the reference stays valid
}

// `what` completes the message, as in "expected the name of a material". An empty string is
// refused like a wrong type.
std::string requireName(const nlohmann::json& j, LoadContext& ctx, const char* what) {
  if (!j.is_string() || j.get<std::string>().empty())
    ctx.fail(std::string("expected the name of a ") + what + ", found " + jsonTypeName(j));
  return j.get<std::string>();
}
}  // namespace

void FieldCodec<MaterialRef>::read(const nlohmann::json& j, MaterialRef& out, LoadContext& ctx) {
  // Null means no material and returns before the assets are touched. Meshes and particle effects
  // have no such case, so null is reported there.
  if (j.is_null()) {
    out.material = nullptr;
    return;
  }
  const std::string name = requireName(j, ctx, "material");
  out.material = assetsFor(ctx).materials.find(name);
  if (!out.material) ctx.fail("no material named \"" + name + "\" in content/materials/");
}

void FieldCodec<SkyRef>::read(const nlohmann::json& j, SkyRef& out, LoadContext& ctx) {
  // Fetched ahead of the null check, so a broken asset set is reported even for a null sky.
  RenderAssets& a = assetsFor(ctx);
  if (j.is_null()) {
    out.sky = nullptr;
  } else if (j.is_number_integer()) {
    // A number outside 0 to the int maximum gives no index and ends in the same message as an
    // index without a sky. A value written 2.0 is not an integer to the JSON library, so it goes
    // to the name branch and is refused.
    const auto index = jsonWhole(j, 0, std::numeric_limits<int>::max());
    out.sky = index ? a.skies.at(static_cast<int>(*index)) : nullptr;
    if (!out.sky)
      ctx.fail("no sky with index " + jsonExcerpt(j) + " (content/skies/skies.json has " +
               std::to_string(a.skies.size()) + ")");
  } else {
    const std::string name = requireName(j, ctx, "sky (or its index)");
    out.sky = a.skies.find(name);
    if (!out.sky) ctx.fail("no sky named \"" + name + "\" in content/skies/skies.json");
  }
}

void FieldCodec<MeshRef>::read(const nlohmann::json& j, MeshRef& out, LoadContext& ctx) {
  out.name = requireName(j, ctx, "mesh");
  out.id = assetsFor(ctx).meshes.find(out.name);
  if (out.id == kNoMesh) {
    std::string known;
    for (const auto& n : meshes::names()) known += (known.empty() ? "" : ", ") + n;
    ctx.fail("no mesh named \"" + out.name + "\" (known: " + known + ")");
  }
}

void FieldCodec<ParticleEffectRef>::read(const nlohmann::json& j, ParticleEffectRef& out, LoadContext& ctx) {
  const std::string name = requireName(j, ctx, "particle effect");
  out.effect = assetsFor(ctx).particles.find(name);
  if (!out.effect) ctx.fail("no particle effect named \"" + name + "\" in content/particles/");
}

}  // namespace gr
