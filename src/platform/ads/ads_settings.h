// ads_settings.h -- the deployment values of the ads account and how the built-in
// provider behaves, read from the "ads" section of content/services.json:
//
//   "ads": {
//     "androidStoreGameId": "...", "appleStoreGameId": "...",
//     "loadSeconds": 1.5,
//     "placements": { "display": {"closeAfterSeconds": 2},
//                     "rewardedVideo": {"closeAfterSeconds": 0, "lengthSeconds": 10} }
//   }
//
// Invariant: a loaded settings value is complete and sane (ids non-empty, times >= 0,
// at least one placement); anything else is refused with the file and JSON path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace gr {

// How the built-in provider serves ads (`--ads normal|instant|off`).
enum class AdsProviderMode {
  Normal,   // placements load for a moment; cards stay up for their time
  Instant,  // ready at once; a shown ad finishes after one frame (tests)
  Off,      // nothing ever becomes ready
};

std::optional<AdsProviderMode> parseAdsProviderMode(const std::string& text);
const char* adsProviderModeName(AdsProviderMode mode);

struct AdPlacementSettings {
  std::string id;
  double closeAfterSeconds = 0.0;  // the close button shows after this long
  double lengthSeconds = 0.0;      // runs this long, then ends as finished; 0: until closed
};

struct AdsSettings {
  std::string androidStoreGameId;
  std::string appleStoreGameId;
  double loadSeconds = 1.5;  // real time from initialise (or the last show) to ready
  std::vector<AdPlacementSettings> placements;

  const AdPlacementSettings* placement(const std::string& id) const;
};

// The settings file inside the content folder.
inline constexpr const char* kServicesSettingsFile = "services.json";

// Reads the "ads" section of `file` (JSON with comments) into `out`.
Result loadAdsSettings(const std::string& file, AdsSettings& out);

}  // namespace gr
