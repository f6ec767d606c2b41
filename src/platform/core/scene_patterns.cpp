// scene_patterns.cpp -- repeats, tile maps and scatters turned into plain definitions.
#include "platform/core/scene_patterns.h"

#include <cmath>
#include <map>
#include <optional>
#include <random>

#include "platform/core/field_codec.h"

namespace gr {

namespace {

using nlohmann::json;

// Misspelt keys fail the load instead of being ignored; "comment" is accepted in every spec
// checked here. A new option must be added to the list its caller passes as well as being read.
void requireKeys(const json& spec, std::initializer_list<const char*> known, const char* what, LoadContext& ctx) {
  if (!spec.is_object()) ctx.fail(std::string("expected an object for ") + what);
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    bool ok = it.key() == "comment";
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) ctx.fail("unknown key \"" + it.key() + "\" in " + what);
  }
}

// An absent key gives the fallback; a present one is decoded by the field codec of T. The path
// part is opened only once the key is known to exist, so that codec errors are reported under that
// key.
template <class T>
T read(const json& spec, const char* key, T fallback, LoadContext& ctx) {
  if (!spec.contains(key)) return fallback;
  PathPart p(ctx, key);
  T v = fallback;
  FieldCodec<T>::read(spec[key], v, ctx);
  return v;
}

// A pair [a, b] of floats (or one number for both).
Vec2 readRange(const json& spec, const char* key, Vec2 fallback, LoadContext& ctx) {
  if (!spec.contains(key)) return fallback;
  PathPart p(ctx, key);
  const json& j = spec[key];
  // One number fills both ends: "scale": 2 reads as (2, 2), and a draw from that range gives
  // exactly 2.
  if (j.is_number()) return Vec2(j.get<float>());
  Vec2 v;
  FieldCodec<Vec2>::read(j, v, ctx);
  return v;
}

Vec3 positionOf(const json& def, LoadContext& ctx) {
  return read<Vec3>(def, "position", Vec3(0.0f), ctx);
}

void setPosition(json& def, Vec3 p) {
  def["position"] = {p.x, p.y, p.z};
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// expanded again.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// ---- repeat ----

struct RepeatAxis {
  int count = 1;
  Vec3 step{0.0f};
  // Shifts only the number shown in names; positions still start at zero steps. With first 5, the
  // copy at the origin is numbered 5.
  int first = 1;
};

RepeatAxis readAxis(const json& spec, LoadContext& ctx) {
  requireKeys(spec, {"count", "step", "first", "name"}, "a repeat", ctx);
  RepeatAxis a;
  if (!spec.contains("count")) ctx.fail("a repeat needs a \"count\"");
  a.count = read<int>(spec, "count", 1, ctx);
  if (a.count < 1 || a.count > 10000) {
    PathPart p(ctx, "count");
    ctx.fail("a repeat count lies in 1..10000, found " + std::to_string(a.count));
  }
  a.step = read<Vec3>(spec, "step", Vec3(0.0f), ctx);
  a.first = read<int>(spec, "first", 1, ctx);
  return a;
}

std::vector<ExpandedObject> expandRepeat(const json& def, LoadContext& ctx) {
  PathPart p(ctx, "repeat");
  const json& r = def["repeat"];
  std::vector<RepeatAxis> axes;
  std::string name = def.value("name", std::string());
  const std::vector<json> specs = r.is_array() ? std::vector<json>(r.begin(), r.end()) : std::vector<json>{r};
  if (specs.empty()) ctx.fail("a repeat list needs at least one repeat");
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // The optional lets the path part outlive the if and cover readAxis; it closes at the end of
    // the iteration, before the next index opens.
    std::optional<PathPart> q;
    if (r.is_array()) q.emplace(ctx, "[" + std::to_string(i) + "]");
    axes.push_back(readAxis(specs[i], ctx));
    // All axes share one name, so the last spec with a "name" wins over earlier ones and over the
    // object's own.
    if (specs[i].contains("name")) name = read<std::string>(specs[i], "name", name, ctx);
  }
  json base = def;
  // A copy that kept this key would still count as a pattern.
  base.erase("repeat");
  const Vec3 origin = positionOf(base, ctx);
  static const char* const kLetters[] = {"{i}", "{j}", "{k}", "{l}"};
  // Must come before the loop below, which indexes kLetters by axis.
  if (axes.size() > 4) ctx.fail("a repeat list has at most 4 repeats");
  std::vector<int> index(axes.size(), 0);
  std::vector<ExpandedObject> out;
  for (;;) {
    json copy = base;
    Vec3 at = origin;
    std::string n = name;
    std::string where = "repeat[";
    for (std::size_t a = 0; a < axes.size(); ++a) {
      // The axes add up: steps (2,0,0) and (0,0,3) at indices 1 and 2 move the copy by (2,0,6)
      // from the origin.
      at += axes[a].step * static_cast<float>(index[a]);
      replaceAll(n, kLetters[a], std::to_string(axes[a].first + index[a]));
      where += (a ? "," : "") + std::to_string(index[a]);
    }
    setPosition(copy, at);
    if (!n.empty()) copy["name"] = n;
    out.push_back({std::move(copy), where + "]"});
    // Counts like an odometer, last axis fastest: counts 2 and 3 give (0,0), (0,1), (0,2), (1,0),
    // (1,1), (1,2). An axis that reaches its count returns to 0 and carries to the one before it;
    // when the first axis carries, a is 0 and the grid is complete.
    std::size_t a = axes.size();
    while (a > 0 && ++index[a - 1] == axes[a - 1].count) index[--a] = 0;
    if (a == 0) break;
  }
  return out;
}

// ---- tiles ----

std::vector<ExpandedObject> expandTiles(const json& def, LoadContext& ctx) {
  // The copies are built from the legend entries alone, so a "position" or "name" written beside
  // "tiles" would have no effect; it is refused instead.
  for (auto it = def.begin(); it != def.end(); ++it)
    if (it.key() != "tiles" && it.key() != "comment")
      ctx.fail("a tile map holds only \"tiles\", found \"" + it.key() + "\"");
  PathPart p(ctx, "tiles");
  const json& t = def["tiles"];
  requireKeys(t, {"cell", "origin", "rows", "legend"}, "a tile map", ctx);
  Vec2 cell = readRange(t, "cell", Vec2(1.0f), ctx);
  if (cell.x <= 0.0f || cell.y <= 0.0f) ctx.fail("a tile map's \"cell\" must be positive");
  const Vec3 origin = read<Vec3>(t, "origin", Vec3(0.0f), ctx);
  if (!t.contains("rows") || !t["rows"].is_array()) ctx.fail("a tile map needs \"rows\": [\"#..#\", ...]");
  if (!t.contains("legend") || !t["legend"].is_object()) ctx.fail("a tile map needs a \"legend\": {\"#\": ...}");
  std::map<char, json> legend;
  {
    PathPart q(ctx, "legend");
    for (auto it = t["legend"].begin(); it != t["legend"].end(); ++it) {
      PathPart k(ctx, it.key());
      if (it.key().size() != 1) ctx.fail("a legend key is one character");
      // A bare string is shorthand: "Level/Block" becomes {"template": "Level/Block"}, so the code
      // below handles objects only.
      json entry = it.value().is_string() ? json{{"template", it.value()}} : it.value();
      if (!entry.is_object()) ctx.fail("a legend entry is a template name or an object definition");
      // Tiles are emitted as plain definitions and are not expanded again here.
      if (isPattern(entry)) ctx.fail("a legend entry cannot itself be a pattern");
      legend[it.key()[0]] = std::move(entry);
    }
  }
  std::map<char, int> counts;
  std::vector<ExpandedObject> out;
  const json& rows = t["rows"];
  for (std::size_t r = 0; r < rows.size(); ++r) {
    PathPart q(ctx, "rows[" + std::to_string(r) + "]");
    if (!rows[r].is_string()) ctx.fail("a row is a string of legend characters");
    const std::string row = rows[r].get<std::string>();
    for (std::size_t c = 0; c < row.size(); ++c) {
      const char ch = row[c];
      auto found = legend.find(ch);
      if (found == legend.end()) {
        // Reached only when the legend lacks the character, so a legend may give "." or a space a
        // meaning of its own.
        if (ch == ' ' || ch == '.') continue;
        ctx.fail(std::string("column ") + std::to_string(c) + ": \"" + ch + "\" is not in the legend");
      }
      json copy = found->second;
      Vec3 offset = positionOf(copy, ctx);
      // The entry's own position acts as an offset from the cell centre. With cell 2 and origin 0,
      // row 2, column 3 lands at (6, 0, -4) plus that offset; later rows go towards -z.
      setPosition(copy, origin + offset + Vec3(static_cast<float>(c) * cell.x, 0.0f, -static_cast<float>(r) * cell.y));
      if (copy.contains("name") && copy["name"].is_string()) {
        std::string n = copy["name"].get<std::string>();
        // The counter is kept per character and moves only for entries with a string name. In the
        // row "G#G" the two G tiles get 1 and 2.
        replaceAll(n, "{n}", std::to_string(++counts[ch]));
        replaceAll(n, "{r}", std::to_string(r));
        replaceAll(n, "{c}", std::to_string(c));
        copy["name"] = n;
      }
      out.push_back({std::move(copy), "tiles[" + std::to_string(r) + "," + std::to_string(c) + "]"});
    }
  }
  return out;
}

// ---- scatter ----

// Draws from the seed alone, identically on every platform (no std distributions).
class SeededDraw {
 public:
  explicit SeededDraw(std::uint32_t seed) : rng_(seed) {}
  float between(Vec2 range) {
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly. The divisor is 2^24 - 1,
    // so the largest draw gives exactly 1.
    const float u = static_cast<float>(rng_() >> 8) / 16777215.0f;  // 0..1, both ends included
    return range.x + (range.y - range.x) * u;
  }
  // `n` must not be zero; the caller draws only from a non-empty list.
  std::size_t index(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }

 private:
  std::mt19937 rng_;
};

std::vector<ExpandedObject> expandScatter(const json& def, LoadContext& ctx) {
  PathPart p(ctx, "scatter");
  const json& s = def["scatter"];
  requireKeys(s, {"seed", "count", "ring", "area", "height", "scale", "turn", "spacing", "pick", "name", "tries"},
              "a scatter", ctx);
  const int count = read<int>(s, "count", 0, ctx);
  // The fallback of 0 makes a missing count fail here too.
  if (count < 1 || count > 10000) ctx.fail("a scatter needs a \"count\" in 1..10000");
  // Equal answers mean both or neither were given, and both cases are refused.
  if (s.contains("ring") == s.contains("area")) ctx.fail("a scatter needs either a \"ring\" or an \"area\"");
  json base = def;
  base.erase("scatter");
  const Vec3 origin = positionOf(base, ctx);
  // A negative seed is valid and wraps: -1 becomes 4294967295.
  SeededDraw draw(static_cast<std::uint32_t>(read<int>(s, "seed", 1, ctx)));
  const Vec2 height = readRange(s, "height", Vec2(0.0f), ctx);
  const Vec2 scale = readRange(s, "scale", Vec2(1.0f), ctx);
  const Vec2 turn = readRange(s, "turn", Vec2(0.0f), ctx);
  const float spacing = read<float>(s, "spacing", 0.0f, ctx);
  const int tries = read<int>(s, "tries", 40, ctx);
  std::vector<std::string> pick = read<std::vector<std::string>>(s, "pick", {}, ctx);
  const std::string name = read<std::string>(s, "name", base.value("name", std::string()), ctx);
  Vec3 centre = origin;
  Vec2 radius(0.0f), areaMin(0.0f), areaMax(0.0f);
  if (s.contains("ring")) {
    PathPart q(ctx, "ring");
    requireKeys(s["ring"], {"centre", "radius"}, "a ring", ctx);
    centre = read<Vec3>(s["ring"], "centre", origin, ctx);
    radius = readRange(s["ring"], "radius", Vec2(0.0f), ctx);
  } else {
    PathPart q(ctx, "area");
    requireKeys(s["area"], {"min", "max", "y"}, "an area", ctx);
    // The corners are world x and z and are not shifted by the object's position; only the height
    // falls back to it.
    areaMin = read<Vec2>(s["area"], "min", Vec2(0.0f), ctx);
    areaMax = read<Vec2>(s["area"], "max", Vec2(0.0f), ctx);
    centre.y = read<float>(s["area"], "y", origin.y, ctx);
  }
  const Vec3 baseRotation = read<Vec3>(base, "rotation", Vec3(0.0f), ctx);
  // A written scale may be one number or a vector; both become a vector here so that the drawn
  // factor can multiply it.
  const Vec3 baseScale = base.contains("scale") && base["scale"].is_number()
                             ? Vec3(base["scale"].get<float>())
                             : read<Vec3>(base, "scale", Vec3(1.0f), ctx);
  std::vector<Vec2> placed;
  std::vector<ExpandedObject> out;
  for (int i = 0; i < count; ++i) {
    Vec2 ground;
    // Redraws until the spot is at least `spacing` from all earlier copies. The first draw is not
    // counted as a retry, so tries 40 allows 41 draws before failing. The loop has no other exit,
    // so it depends on fail not returning.
    for (int attempt = 0;; ++attempt) {
      if (s.contains("ring")) {
        const float a = draw.between({0.0f, 6.2831853f});
        const float r = draw.between(radius);
        // Angle 0 points along +z and a quarter turn along +x: centre (0, 20) with radius 14 gives
        // (0, 34) at angle 0.
        ground = Vec2(centre.x + r * std::sin(a), centre.z + r * std::cos(a));
      } else {
        ground = Vec2(draw.between({areaMin.x, areaMax.x}), draw.between({areaMin.y, areaMax.y}));
      }
      bool clear = true;
      for (Vec2 q : placed) clear = clear && glm::length(q - ground) >= spacing;
      if (clear) break;
      if (attempt >= tries)
        ctx.fail("cannot place " + std::to_string(count) + " copies " + std::to_string(spacing) +
                 " apart in this space (placed " + std::to_string(i) + ")");
    }
    placed.push_back(ground);
    json copy = base;
    // The height, scale, turn and pick draws share one generator with the positions. Adding,
    // removing or reordering a draw changes the scenery of existing files for the same seed. A
    // range with equal ends still uses up a draw.
    setPosition(copy, Vec3(ground.x, centre.y + draw.between(height), ground.y));
    const float k = draw.between(scale);
    // One factor serves all three axes, which keeps the written proportions: (1, 2, 1) drawn at
    // 1.5 becomes (1.5, 3, 1.5).
    copy["scale"] = {baseScale.x * k, baseScale.y * k, baseScale.z * k};
    copy["rotation"] = {baseRotation.x, baseRotation.y + draw.between(turn), baseRotation.z};
    // A picked template replaces the one written on the object.
    if (!pick.empty()) copy["template"] = pick[draw.index(pick.size())];
    if (!name.empty()) {
      std::string n = name;
      // Names count from 1 while the message path counts from 0, so "Island 1" is scatter[0].
      replaceAll(n, "{i}", std::to_string(i + 1));
      copy["name"] = n;
    }
    out.push_back({std::move(copy), "scatter[" + std::to_string(i) + "]"});
  }
  return out;
}

}  // namespace

bool isPattern(const json& def) {
  return def.is_object() && (def.contains("repeat") || def.contains("tiles") || def.contains("scatter"));
}

// Call only when isPattern(def) holds: with no pattern key present, control would fall through to
// expandScatter, which reads "scatter" unchecked.
std::vector<ExpandedObject> expandPattern(const json& def, LoadContext& ctx) {
  const int kinds = int(def.contains("repeat")) + int(def.contains("tiles")) + int(def.contains("scatter"));
  if (kinds > 1) ctx.fail("an object is one pattern at most: \"repeat\", \"tiles\" or \"scatter\"");
  if (def.contains("repeat")) return expandRepeat(def, ctx);
  if (def.contains("tiles")) return expandTiles(def, ctx);
  return expandScatter(def, ctx);
}

}  // namespace gr
