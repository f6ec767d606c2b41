// services_setup.h -- puts the online services into an engine: the ads SDK (house ads,
// showing the game's own content) and the game-services SDK (the leaderboard file
// beside the preferences store).
//
// Invariant: called once per engine, after the UI subsystem was added (both SDKs draw
// their screens with UI widgets) and before the first scene loads.
#pragma once

#include <string>

#include "platform/core/result.h"

namespace gr {
class Engine;
}

namespace game {

// `adsMode` is "normal", "instant" or "off"; `dataDir` the folder of the preferences
// store ("" keeps the leaderboard in memory). Bad settings or tips files give a
// message naming them.
gr::Result installServices(gr::Engine& engine, const std::string& adsMode, const std::string& dataDir);

// Only the game's content for an ads SDK already installed (gr::installAds): tips,
// level teasers and skins, with the skins' colours from the renderer's materials
// when there is a renderer.
gr::Result installHouseAdContent(gr::Engine& engine);

}  // namespace game
