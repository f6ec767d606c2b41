// game_services_settings.h -- the deployment values of the game-services account, read
// from the "gameServices" section of content/services.json:
//
//   "gameServices": { "applicationId": "...", "leaderboardHighScoreId": "..." }
//
// Invariant: a loaded value has both ids non-empty; anything else is refused with the
// file and JSON path.
#pragma once

#include <string>

#include "platform/core/result.h"

namespace gr {

struct GameServicesSettings {
  std::string applicationId;
  std::string leaderboardHighScoreId;
};

// The settings file inside the content folder (shared with the ads settings).
inline constexpr const char* kGameServicesSettingsFile = "services.json";

Result loadGameServicesSettings(const std::string& file, GameServicesSettings& out);

}  // namespace gr
