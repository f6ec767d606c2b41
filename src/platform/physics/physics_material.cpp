// physics_material.cpp -- combining surfaces, and reading materials from scene data.
#include "platform/physics/physics_material.h"
#include "platform/core/json_document.h"

#include <algorithm>
#include <cstdio>

namespace gr {

// Gives two touching surfaces one shared value, and fills a PhysicsMaterial from JSON, reporting
// bad input through the load context. The reader walks the keys of the object and hands each value
// to a helper that checks its type or range. The numbering of CombineMode carries both halves: it
// ranks the modes when two surfaces disagree, and it matches the order of the names accepted in
// scene data.
float combineMaterialValues(float a, CombineMode modeA, float b, CombineMode modeB) {
  // The larger enumerator is the stronger mode: Average (0) against Maximum (3) gives Maximum, so
  // 0.2 and 0.8 combine to 0.8 instead of 0.5.
  switch (std::max(modeA, modeB)) {
    case CombineMode::Average:
      return (a + b) * 0.5f;
    case CombineMode::Minimum:
      return std::min(a, b);
    case CombineMode::Multiply:
      return a * b;
    case CombineMode::Maximum:
      return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

namespace {

void readCombine(const nlohmann::json& j, CombineMode& out, LoadContext& ctx) {
  // Must stay in enumerator order, since the index of the matching name is cast straight to
  // CombineMode.
  static const char* const names[] = {"average", "minimum", "multiply", "maximum"};
  if (!j.is_string())
    ctx.fail("expected one of \"average\", \"minimum\", \"multiply\", \"maximum\", found " + jsonExcerpt(j));
  const std::string s = j.get<std::string>();
  for (int i = 0; i < 4; ++i)
    if (s == names[i]) {
      out = static_cast<CombineMode>(i);
      return;
    }
  ctx.fail("unknown combine mode \"" + s + "\" (use \"average\", \"minimum\", \"multiply\" or \"maximum\")");
}

void readUnitFloat(const nlohmann::json& j, float& out, LoadContext& ctx, float maxValue) {
  FieldCodec<float>::read(j, out, ctx);
  if (out < 0.0f || out > maxValue) {
    char limit[16];
    // %g keeps the limit short in the message: 10, not 10.000000.
    std::snprintf(limit, sizeof limit, "%g", static_cast<double>(maxValue));
    ctx.fail(std::string("must lie between 0 and ") + limit);
  }
}

}  // namespace

void FieldCodec<PhysicsMaterial>::read(const nlohmann::json& j, PhysicsMaterial& out, LoadContext& ctx) {
  if (!j.is_object())
    ctx.fail("expected a material object such as {\"dynamicFriction\": 0.2}, found " + jsonTypeName(j));
  // Keys that are absent leave their fields in `out` as they were.
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathPart part(ctx, it.key());
    if (it.key() == "dynamicFriction")
      readUnitFloat(it.value(), out.dynamicFriction, ctx, 10.0f);
    else if (it.key() == "staticFriction")
      readUnitFloat(it.value(), out.staticFriction, ctx, 10.0f);
    else if (it.key() == "bounciness")
      readUnitFloat(it.value(), out.bounciness, ctx, 1.0f);
    else if (it.key() == "frictionCombine")
      readCombine(it.value(), out.frictionCombine, ctx);
    else if (it.key() == "bounceCombine")
      readCombine(it.value(), out.bounceCombine, ctx);
    else
      ctx.fail(
          "unknown material key (known: dynamicFriction, staticFriction, bounciness, frictionCombine, "
          "bounceCombine)");
  }
}

}  // namespace gr
