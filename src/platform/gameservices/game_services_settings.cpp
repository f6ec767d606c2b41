// game_services_settings.cpp -- strict reading of the "gameServices" section.
#include "platform/gameservices/game_services_settings.h"
#include "platform/core/json_document.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace gr {

namespace {

// The id under `key`, or a message naming the file and path.
std::string readId(const nlohmann::json& section, const std::string& key, const std::string& file, std::string& error) {
  // `error` is left alone when the id is good, so the caller can tell success by its still being
  // empty; the returned string alone does not say why an id is missing.
  if (!section.contains(key)) {
    error = file + ": $.gameServices: missing \"" + key + "\"";
    return {};
  }
  const auto& v = section.at(key);
  if (!v.is_string() || v.get<std::string>().empty()) {
    error = file + ": $.gameServices." + key + ": expected a non-empty string";
    return {};
  }
  return v.get<std::string>();
}

}  // namespace

// `out` is assigned only after both ids have passed, so a failed load leaves the caller's value as
// it was.
Result loadGameServicesSettings(const std::string& file, GameServicesSettings& out) {
  std::ifstream in(file);
  if (!in) return Result::fail("game services: cannot read the settings file " + file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json doc;
  if (Result r = parseJsonText(buffer.str(), file, doc); !r) return Result::fail("game services: " + r.message());
  // The type tests come first because at() throws on a value that is not an object.
  if (!doc.is_object() || !doc.contains("gameServices") || !doc.at("gameServices").is_object())
    return Result::fail("game services: " + file + ": $: missing the \"gameServices\" section");
  const auto& section = doc.at("gameServices");
  // Runs before the ids are read, so a misspelt key such as "applicationID" is reported as unknown
  // rather than as a missing "applicationId".
  for (const auto& [key, value] : section.items())
    if (key != "applicationId" && key != "leaderboardHighScoreId")
      return Result::fail("game services: " + file + ": $.gameServices." + key + ": unknown key");
  std::string error;
  GameServicesSettings s;
  s.applicationId = readId(section, "applicationId", file, error);
  // Skipped after a first failure, since readId would overwrite the message about applicationId.
  if (error.empty()) s.leaderboardHighScoreId = readId(section, "leaderboardHighScoreId", file, error);
  if (!error.empty()) return Result::fail("game services: " + error);
  out = std::move(s);
  return Result::ok();
}

}  // namespace gr
