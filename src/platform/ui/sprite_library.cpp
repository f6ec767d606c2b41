// sprite_library.cpp -- reading vector sprite files.
#include "platform/ui/sprite_library.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/json_document.h"
#include "platform/ui/ui_icons.h"

namespace gr {

namespace {

// Turns sprite JSON into vector drawings and keeps them by name for the whole process. find looks
// in the map first, then loads the file and hands the document to parseVectorDrawing, which runs
// readShape on each entry and appends to the drawing's shape list. The readers return false at the
// first fault, and the Reader carries the source name and error text, so a message reads as
// source, path in the document, then what is wrong. The mutex guards the map only, not the
// parsing.
struct Reader {
  const std::string& where;
  std::string& error;
  bool fail(const std::string& path, const std::string& what) {
    // The first message wins: text already in error when parsing starts is kept too.
    if (error.empty()) error = where + ": " + path + ": " + what;
    return false;
  }
  bool number(const nlohmann::json& j, const std::string& path, float& out) {
    const auto v = jsonFloat(j);
    if (!v) return fail(path, (j.is_number() ? "number out of range: " : "expected a number, found ") + jsonExcerpt(j));
    out = *v;
    return true;
  }
  bool vec2(const nlohmann::json& j, const std::string& path, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return fail(path, "expected [x, y], found " + jsonExcerpt(j));
    // The && stops at a bad x, so y is then left unread.
    return number(j[0], path + "[0]", out.x) && number(j[1], path + "[1]", out.y);
  }
  bool points(const nlohmann::json& j, const std::string& path, std::vector<Vec2>& out) {
    if (!j.is_array() || j.empty()) return fail(path, "expected a list of [x, y] points");
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
      Vec2 p;
      if (!vec2(j[i], path + "[" + std::to_string(i) + "]", p)) return false;
      out.push_back(p);
    }
    return true;
  }
  bool color(const nlohmann::json& j, const std::string& path, Color& out) {
    if (!j.is_string()) return fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      return fail(path, "expected a colour \"#rrggbb\", found \"" + s + "\"");
    // Alpha starts at 255, so the six digit form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // Reads one digit pair per turn: k runs 0 to 2 for "#rrggbb" and 0 to 3 with alpha.
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
      auto r = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v[k], 16);
      // from_chars succeeds on a partial match, so the end pointer is checked as well: "1g" parses
      // as 1 but stops one character early.
      if (r.ec != std::errc() || r.ptr != s.data() + 3 + k * 2) return fail(path, "bad hex digits in \"" + s + "\"");
    }
    // Converts an sRGB byte to linear light: 128 becomes about 0.502, then about 0.216. Alpha is
    // not a light level, so it is only divided by 255.
    const auto lin = [](unsigned c) {
      const float f = float(c) / 255.0f;
      return f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    };
    out = {lin(v[0]), lin(v[1]), lin(v[2]), float(v[3]) / 255.0f};
    return true;
  }
};

using Fields = std::initializer_list<const char*>;

// Rejects keys outside the allowed list, so a misspelt optional key is an error and not a silently
// used default.
bool onlyKeys(Reader& r, const nlohmann::json& j, const std::string& path, Fields allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) return r.fail(path, "unknown key \"" + it.key() + "\"");
  }
  return true;
}

bool need(Reader& r, const nlohmann::json& j, const std::string& path, const char* key) {
  if (!j.contains(key)) return r.fail(path, std::string("missing \"") + key + "\"");
  return true;
}

// Expands an icon into copies of its shapes, scaled and moved into the requested box. Of style,
// only the colour and the erase flag are used.
bool readIcon(Reader& r, const nlohmann::json& j, const std::string& path, VectorShape style,
              std::vector<VectorShape>& out) {
  UiIcon icon;
  Vec2 pos, size;
  if (!need(r, j, path, "name") || !need(r, j, path, "position") || !need(r, j, path, "size")) return false;
  if (!j["name"].is_string() || !iconFromName(j["name"].get<std::string>(), icon))
    return r.fail(path + ".name", "unknown icon " + jsonExcerpt(j["name"]) + " (icons: " + iconNames() + ")");
  if (!r.vec2(j["position"], path + ".position", pos) || !r.vec2(j["size"], path + ".size", size)) return false;
  const VectorDrawing& d = iconDrawing(icon);
  // Scale per axis: a 24 x 24 icon drawing placed at size 48 x 72 gives k = (2, 3).
  const Vec2 k = size / d.size;
  for (VectorShape s : d.shapes) {
    s.centre = pos + s.centre * k;
    s.position = pos + s.position * k;
    s.size *= k;
    // A radius or thickness is one number and cannot stretch per axis, so it takes the smaller
    // scale, 2 in that example.
    s.radius *= std::min(k.x, k.y);
    s.thickness *= std::min(k.x, k.y);
    for (auto& p : s.points) p = pos + p * k;
    // The entry's colour replaces the icon's own, while erase is combined: shapes that cut out
    // inside the icon still do.
    s.color = style.color;
    s.erase = s.erase || style.erase;
    out.push_back(s);
  }
  return true;
}

// Reads the shared colour and erase settings first, then the fields of the given type. Each branch
// checks for unknown keys before reading, and a shape is appended only once it has been read in
// full.
bool readShape(Reader& r, const nlohmann::json& j, const std::string& path, std::vector<VectorShape>& out) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return r.fail(
        path, "expected a shape {\"type\": \"circle\"|\"ring\"|\"rect\"|\"polygon\"|\"line\"|\"star\"|\"icon\", ...}");
  const std::string type = j["type"].get<std::string>();
  VectorShape s;
  if (j.contains("color") && !r.color(j["color"], path + ".color", s.color)) return false;
  if (j.contains("erase")) {
    if (!j["erase"].is_boolean()) return r.fail(path + ".erase", "expected true or false");
    s.erase = j["erase"].get<bool>();
  }
  // need must run first: operator[] on a const json object has undefined behaviour for an absent
  // key.
  const auto num = [&](const char* k, float& v) { return need(r, j, path, k) && r.number(j[k], path + "." + k, v); };
  const auto v2 = [&](const char* k, Vec2& v) { return need(r, j, path, k) && r.vec2(j[k], path + "." + k, v); };
  if (type == "circle") {
    s.kind = VectorShape::Kind::Circle;
    if (!onlyKeys(r, j, path, {"type", "color", "erase", "centre", "radius"}) || !v2("centre", s.centre) ||
        !num("radius", s.radius))
      return false;
  } else if (type == "ring") {
    s.kind = VectorShape::Kind::Ring;
    if (!onlyKeys(r, j, path, {"type", "color", "erase", "centre", "radius", "thickness", "from", "to"}) ||
        !v2("centre", s.centre) || !num("radius", s.radius) || !num("thickness", s.thickness))
      return false;
    // Without "from" or "to" the angles keep the defaults of VectorShape.
    if (j.contains("from") && !num("from", s.startDeg)) return false;
    if (j.contains("to") && !num("to", s.endDeg)) return false;
  } else if (type == "rect") {
    s.kind = VectorShape::Kind::Rect;
    if (!onlyKeys(r, j, path, {"type", "color", "erase", "position", "size", "radius"}) ||
        !v2("position", s.position) || !v2("size", s.size))
      return false;
    if (j.contains("radius") && !num("radius", s.radius)) return false;
  } else if (type == "polygon" || type == "line") {
    s.kind = type == "polygon" ? VectorShape::Kind::Polygon : VectorShape::Kind::Line;
    if (!onlyKeys(r, j, path, {"type", "color", "erase", "points", "thickness"}) || !need(r, j, path, "points") ||
        !r.points(j["points"], path + ".points", s.points))
      return false;
    if (s.kind == VectorShape::Kind::Line && !num("thickness", s.thickness)) return false;
    if (s.kind == VectorShape::Kind::Polygon && s.points.size() < 3)
      return r.fail(path + ".points", "a polygon needs 3 points or more");
  } else if (type == "star") {
    // Five points unless the entry says otherwise. The count is read as a float and truncated
    // below, so 6.9 gives 6.
    float outer = 0, inner = 0, points = 5;
    Vec2 c;
    if (!onlyKeys(r, j, path, {"type", "color", "erase", "centre", "outer", "inner", "points"}) || !v2("centre", c) ||
        !num("outer", outer) || !num("inner", inner))
      return false;
    if (j.contains("points") && !num("points", points)) return false;
    // A star is stored as a plain polygon outline, so drawing code needs no star kind.
    s.kind = VectorShape::Kind::Polygon;
    s.points = starOutline(c, outer, inner, int(points));
  } else if (type == "icon") {
    if (!onlyKeys(r, j, path, {"type", "color", "erase", "name", "position", "size"})) return false;
    // Returns here because readIcon appends the shapes itself; falling through would add the empty
    // s as well.
    return readIcon(r, j, path, s, out);
  } else {
    return r.fail(path + ".type", "unknown shape type \"" + type + "\"");
  }
  out.push_back(std::move(s));
  return true;
}

}  // namespace

// Fills out step by step, so after a failure it may hold a size and some of the shapes. Both
// callers in SpriteLibrary pass a fresh drawing and drop it on failure.
bool parseVectorDrawing(const nlohmann::json& doc, const std::string& where, VectorDrawing& out, std::string& error) {
  Reader r{where, error};
  if (!doc.is_object()) return r.fail("(top)", "expected {\"size\": [w, h], \"shapes\": [...]}");
  if (!onlyKeys(r, doc, "(top)", {"size", "shapes"}) || !need(r, doc, "(top)", "size") ||
      !need(r, doc, "(top)", "shapes") || !r.vec2(doc["size"], "size", out.size))
    return false;
  // A zero or negative size is refused here, before any shape is read.
  if (out.size.x <= 0 || out.size.y <= 0) return r.fail("size", "must be positive");
  if (!doc["shapes"].is_array()) return r.fail("shapes", "expected a list of shapes");
  out.shapes.clear();
  for (std::size_t i = 0; i < doc["shapes"].size(); ++i)
    if (!readShape(r, doc["shapes"][i], "shapes[" + std::to_string(i) + "]", out.shapes)) return false;
  return true;
}

SpriteLibrary& SpriteLibrary::global() {
  // Built on first use; C++ makes that initialisation thread-safe.
  static SpriteLibrary library;
  return library;
}

bool SpriteLibrary::add(const std::string& name, const nlohmann::json& doc, std::string& error) {
  auto d = std::make_shared<VectorDrawing>();
  // Parsed before the lock is taken, so a malformed document leaves the map as it was.
  if (!parseVectorDrawing(doc, "sprite \"" + name + "\"", *d, error)) return false;
  std::lock_guard lock(mutex_);
  // Replaces an earlier sprite of this name; holders of the old pointer keep the old drawing
  // alive.
  byName_[name] = std::move(d);
  return true;
}

std::shared_ptr<const VectorDrawing> SpriteLibrary::find(const std::string& contentDir, const std::string& name,
                                                         std::string& error) {
  {
    // The key is the name alone, so a sprite registered with add is found here without touching
    // the disk. The lock ends with this block, before the file is read.
    std::lock_guard lock(mutex_);
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
  }
  const std::string file = contentDir + "/sprites/" + name + ".json";
  std::ifstream in(file);
  if (!in) {
    error = file + ": no such sprite file (sprite \"" + name + "\")";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  if (Result r = parseJsonText(text.str(), file, doc); !r) {
    error = r.message();
    return nullptr;
  }
  auto d = std::make_shared<VectorDrawing>();
  // Failures are not stored, so a later call tries the file again.
  if (!parseVectorDrawing(doc, file, *d, error)) return nullptr;
  std::lock_guard lock(mutex_);
  // Two threads that both missed may each parse the file; the later store stays in the map and
  // each caller gets a valid drawing.
  byName_[name] = d;
  return d;
}

}  // namespace gr
