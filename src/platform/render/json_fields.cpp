// json_fields.cpp -- typed JSON reads with file and path in every message.
#include "platform/render/json_fields.h"

#include <fstream>
#include <sstream>

namespace gr {

namespace {
float toLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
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
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0)
          ok = false;
        else
          ch[i / 2] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) return srgbToLinear({ch[0], ch[1], ch[2], ch[3]});
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    Color c(0, 0, 0, 1);
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number())
        ok = false;
      else
        c[int(i)] = v[i].get<float>();
    }
    if (ok) return c;
  }
  throw JsonFieldError(where + ": expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got " + v.dump());
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) throw JsonFieldError(where_ + ": expected an object, got " + object_.dump());
}

const nlohmann::json* JsonFields::find(const char* key) const {
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

float JsonFields::number(const char* key, float fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (!v->is_number()) throw JsonFieldError(path(key) + ": expected a number, got " + v->dump());
  return v->get<float>();
}

int JsonFields::integer(const char* key, int fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (!v->is_number_integer()) throw JsonFieldError(path(key) + ": expected an integer, got " + v->dump());
  return v->get<int>();
}

bool JsonFields::boolean(const char* key, bool fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw JsonFieldError(path(key) + ": expected true or false, got " + v->dump());
  return v->get<bool>();
}

std::string JsonFields::text(const char* key, const std::string& fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (!v->is_string()) throw JsonFieldError(path(key) + ": expected a string, got " + v->dump());
  return v->get<std::string>();
}

Color JsonFields::color(const char* key, Color fallback) const {
  const auto* v = find(key);
  return v ? parseColor(*v, path(key)) : fallback;
}

Vec3 JsonFields::vec3(const char* key, Vec3 fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (v->is_number()) return Vec3(v->get<float>());
  if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number())
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  throw JsonFieldError(path(key) + ": expected [x, y, z], got " + v->dump());
}

Vec2 JsonFields::range(const char* key, Vec2 fallback) const {
  const auto* v = find(key);
  if (!v) return fallback;
  if (v->is_number()) return Vec2(v->get<float>());
  if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
  throw JsonFieldError(path(key) + ": expected a number or [min, max], got " + v->dump());
}

void JsonFields::onlyKeys(std::initializer_list<const char*> known) const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) throw JsonFieldError(where_ + "/" + it.key() + ": unknown field");
  }
}

nlohmann::json readJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw JsonFieldError(path + ": cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return nlohmann::json::parse(buffer.str(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw JsonFieldError(path + ": " + e.what());
  }
}

}  // namespace gr
