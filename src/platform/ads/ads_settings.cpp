// ads_settings.cpp -- strict reading of the "ads" section of the services settings.
#include "platform/ads/ads_settings.h"
#include "platform/core/json_document.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace gr {

namespace {

using nlohmann::json;

// Turns the settings file into an AdsSettings, working down from the whole document to each
// placement, with Reader checking the values on the way. The first bad value throws a
// SettingsError, which ends the whole read and becomes a failed Result in loadAdsSettings. The
// conversions between mode words and AdsProviderMode stand apart from this reading.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads values at JSON paths; every complaint names the path.
struct Reader {
  std::string file;

  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw SettingsError(file + ": " + path + ": " + what);
  }
  // Refusing unknown keys catches misspellings: an optional "lengthSecond" would otherwise be
  // ignored and the length would silently stay at its fallback.
  void onlyKeys(const json& object, const std::string& path, const std::set<std::string>& allowed) const {
    if (!object.is_object()) fail(path, "expected an object");
    for (const auto& [key, value] : object.items())
      if (!allowed.count(key)) fail(path + "." + key, "unknown key");
  }
  std::string text(const json& object, const std::string& path, const std::string& key) const {
    if (!object.contains(key)) fail(path, "missing \"" + key + "\"");
    const json& v = object.at(key);
    if (!v.is_string() || v.get<std::string>().empty()) fail(path + "." + key, "expected a non-empty string");
    return v.get<std::string>();
  }
  // Only an absent key gives the fallback. A key that is present but holds null, text or a
  // negative number is an error.
  double seconds(const json& object, const std::string& path, const std::string& key, double fallback) const {
    if (!object.contains(key)) return fallback;
    const json& v = object.at(key);
    if (!v.is_number() || v.get<double>() < 0.0) fail(path + "." + key, "expected a number of seconds >= 0");
    return v.get<double>();
  }
};

AdPlacementSettings readPlacement(const Reader& r, const std::string& id, const json& j, const std::string& path) {
  r.onlyKeys(j, path, {"closeAfterSeconds", "lengthSeconds"});
  AdPlacementSettings p;
  p.id = id;
  p.closeAfterSeconds = r.seconds(j, path, "closeAfterSeconds", 0.0);
  p.lengthSeconds = r.seconds(j, path, "lengthSeconds", 0.0);
  // A length of 0 means the ad has no end of its own, so any close time passes. With a length of
  // 10, closing after 10 is accepted and after 12 is refused.
  if (p.lengthSeconds > 0.0 && p.closeAfterSeconds > p.lengthSeconds)
    r.fail(path, "closeAfterSeconds is longer than lengthSeconds");
  return p;
}

AdsSettings readAds(const Reader& r, const json& doc) {
  // Only the "ads" section is examined; other sections at the top level are left alone.
  if (!doc.is_object() || !doc.contains("ads")) r.fail("$", "missing the \"ads\" section");
  const json& ads = doc.at("ads");
  const std::string path = "$.ads";
  r.onlyKeys(ads, path, {"androidStoreGameId", "appleStoreGameId", "loadSeconds", "placements"});
  AdsSettings s;
  s.androidStoreGameId = r.text(ads, path, "androidStoreGameId");
  s.appleStoreGameId = r.text(ads, path, "appleStoreGameId");
  // The fallback is the member's own default, 1.5, so that number is kept in one place.
  s.loadSeconds = r.seconds(ads, path, "loadSeconds", s.loadSeconds);
  if (!ads.contains("placements") || !ads.at("placements").is_object() || ads.at("placements").empty())
    r.fail(path + ".placements", "expected an object naming at least one placement");
  // nlohmann's json keeps object keys sorted, so placements end up in order of id, not in file
  // order.
  for (const auto& [id, value] : ads.at("placements").items())
    s.placements.push_back(readPlacement(r, id, value, path + ".placements." + id));
  return s;
}

}  // namespace

// The match is exact, including case: "off" is accepted, "Off" gives nullopt.
std::optional<AdsProviderMode> parseAdsProviderMode(const std::string& text) {
  if (text == "normal") return AdsProviderMode::Normal;
  if (text == "instant") return AdsProviderMode::Instant;
  if (text == "off") return AdsProviderMode::Off;
  return std::nullopt;
}

const char* adsProviderModeName(AdsProviderMode mode) {
  switch (mode) {
    case AdsProviderMode::Normal:
      return "normal";
    case AdsProviderMode::Instant:
      return "instant";
    case AdsProviderMode::Off:
      return "off";
  }
  return "?";
}

// Returns null for an unknown id. The pointer refers into the placements vector, so it must not
// outlive these settings or a change to that vector.
const AdPlacementSettings* AdsSettings::placement(const std::string& id) const {
  for (const auto& p : placements)
    if (p.id == id) return &p;
  return nullptr;
}

Result loadAdsSettings(const std::string& file, AdsSettings& out) {
  std::ifstream in(file);
  if (!in) return Result::fail("ads: cannot read the settings file " + file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  json doc;
  if (Result r = parseJsonText(buffer.str(), file, doc); !r) return Result::fail("ads: " + r.message());
  try {
    // The assignment happens only once readAds has returned, so a refused file leaves `out` as it
    // was.
    out = readAds(Reader{file}, doc);
  } catch (const SettingsError& e) {
    return Result::fail(std::string("ads: ") + e.what());
  }
  return Result::ok();
}

}  // namespace gr
