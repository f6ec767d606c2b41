// json_fields.cpp -- typed JSON reads with file and path in every message.
#include "platform/render/json_fields.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/json_document.h"

namespace gr {

namespace {
// Turns JSON values into C++ values and throws JsonFieldError, with the place in the text, when a
// value does not fit. The JsonFields getters share one path: find() looks up the key, an absent
// key returns the caller's fallback, and a present one is converted or refused. Colours go through
// parseColor(), which decodes hex strings from sRGB but takes arrays as they are. readJsonFile()
// supplies the document, which must outlive a JsonFields built on it because only a reference is
// kept.
float toLinear(float c) {
  // The sRGB decoding curve: linear near black, a power above it. For example 0.5 becomes about
  // 0.214.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// A finite float, or a JsonFieldError naming where.
float finite(const nlohmann::json& v, const std::string& where) {
  const auto f = jsonFloat(v);
  if (!f) throw JsonFieldError(where + ": number out of range: " + jsonExcerpt(v));
  return *f;
}

bool allNumbers(const nlohmann::json& v) {
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color srgbToLinear(Color c) {
  return {toLinear(c.r), toLinear(c.g), toLinear(c.b), c.a};
}

Color parseColor(const nlohmann::json& v, const std::string& where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {0, 0, 0, 1};
      bool ok = true;
      // Each step reads the two digits after i, so i / 2 is the channel. "#ff8000" gives 1,
      // 128/255 = 0.502 and 0, and alpha keeps its preset 1 because the loop ends before a fourth
      // pair.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0)
          ok = false;
        else
          ch[i / 2] = float(hi * 16 + lo) / 255.0f;
      }
      // A bad digit does not throw here; it falls through to the shared error at the end, which
      // quotes the whole value.
      if (ok) return srgbToLinear({ch[0], ch[1], ch[2], ch[3]});
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    Color c(0, 0, 0, 1);
    if (allNumbers(v)) {
      for (std::size_t i = 0; i < v.size(); ++i) c[int(i)] = finite(v[i], where);
      return c;
    }
  }
  throw JsonFieldError(where + ": expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got " +
                       jsonExcerpt(v));
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
  // Uses where_, since the parameter has already been moved from. Refusing non-objects here lets
  // the other methods look up keys without checking again.
  if (!object_.is_object()) throw JsonFieldError(where_ + ": expected an object, got " + jsonTypeName(object_));
}

const nlohmann::json* JsonFields::find(const char* key) const {
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

float JsonFields::number(const char* key, float fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  // A key present with null is not absent: it ends here as an error and does not take the
  // fallback.
  if (!v->is_number()) throw JsonFieldError(path(key) + ": expected a number, got " + jsonExcerpt(*v));
  return finite(*v, path(key));
}

int JsonFields::integer(const char* key, int fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  // Passing the limits of int as the allowed range is what lets the result be narrowed by the cast
  // below.
  const auto whole = jsonWhole(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!whole) throw JsonFieldError(path(key) + ": expected a whole number, got " + jsonExcerpt(*v));
  return static_cast<int>(*whole);
}

bool JsonFields::boolean(const char* key, bool fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw JsonFieldError(path(key) + ": expected true or false, got " + jsonExcerpt(*v));
  return v->get<bool>();
}

std::string JsonFields::text(const char* key, const std::string& fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (!v->is_string()) throw JsonFieldError(path(key) + ": expected a string, got " + jsonExcerpt(*v));
  return v->get<std::string>();
}

Color JsonFields::color(const char* key, Color fallback) const {
  const auto* v = find(key);
  return v ? parseColor(*v, path(key)) : fallback;
}

Vec3 JsonFields::vec3(const char* key, Vec3 fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  // A single number fills all three components, so 2 reads as (2, 2, 2).
  if (v->is_number()) return Vec3(finite(*v, path(key)));
  if (v->is_array() && v->size() == 3 && allNumbers(*v))
    return {finite((*v)[0], path(key)), finite((*v)[1], path(key)), finite((*v)[2], path(key))};
  throw JsonFieldError(path(key) + ": expected [x, y, z], got " + jsonExcerpt(*v));
}

Vec2 JsonFields::range(const char* key, Vec2 fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (v->is_number()) return Vec2(finite(*v, path(key)));
  if (v->is_array() && v->size() == 2 && allNumbers(*v))
    return {finite((*v)[0], path(key)), finite((*v)[1], path(key))};
  throw JsonFieldError(path(key) + ": expected a number or [min, max], got " + jsonExcerpt(*v));
}

void JsonFields::onlyKeys(std::initializer_list<const char*> known) const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    bool found = false;
    // Compares a std::string with a C string, so the text is compared, not the pointers.
    for (const char* k : known) found = found || it.key() == k;
    if (!found) throw JsonFieldError(where_ + "/" + it.key() + ": unknown field");
  }
}

nlohmann::json readJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw JsonFieldError(path + ": cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json doc;
  // A parse failure is rethrown as JsonFieldError, so callers catch one type for unreadable files,
  // bad syntax and bad fields.
  if (Result r = parseJsonText(buffer.str(), path, doc); !r) throw JsonFieldError(r.message());
  return doc;
}

}  // namespace gr
