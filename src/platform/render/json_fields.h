// json_fields.h -- typed reads of render asset files (materials, skies, particles).
//
// Every read names the file and the JSON path of a bad value, so an error reads like
// "content/materials/blocks.json: /materials/Stone/baseColor: expected a colour".
// Reads throw JsonFieldError; the loaders catch it and turn it into a Result message.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "platform/core/math.h"

namespace gr {

struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An sRGB colour from a designer: "#rrggbb" or "#rrggbbaa" (sRGB, like colour
// pickers), or an array [r, g, b] / [r, g, b, a] of linear values 0..1.
Color parseColor(const nlohmann::json& value, const std::string& where);
Color srgbToLinear(Color c);

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string where);

  float number(const char* key, float fallback) const;
  int integer(const char* key, int fallback) const;
  bool boolean(const char* key, bool fallback) const;
  std::string text(const char* key, const std::string& fallback) const;
  Color color(const char* key, Color fallback) const;
  Vec3 vec3(const char* key, Vec3 fallback) const;
  Vec2 range(const char* key, Vec2 fallback) const;  // a number n reads as [n, n]
  // Refuses keys not in `known`: a typo in a data file should not pass silently.
  void onlyKeys(std::initializer_list<const char*> known) const;
  std::string path(const char* key) const { return where_ + "/" + key; }
  const nlohmann::json* find(const char* key) const;

 private:
  const nlohmann::json& object_;
  std::string where_;
};

// Parses a JSON file (comments allowed); throws JsonFieldError naming the file.
nlohmann::json readJsonFile(const std::string& path);

}  // namespace gr
