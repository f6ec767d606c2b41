// services_setup.cpp -- both SDKs, and the house ads' content from the game.
#include "services/services_setup.h"

#include <memory>

#include "platform/ads/ads_subsystem.h"
#include "platform/core/engine.h"
#include "platform/gameservices/game_services_subsystem.h"
#include "services/house_ad_content.h"

namespace game {

gr::Result installServices(gr::Engine& engine, const std::string& adsMode, const std::string& dataDir) {
  std::vector<HouseAdContent::Tip> tips;
  if (gr::Result r = HouseAdContent::loadTips(engine.contentDir() + "/" + HouseAdContent::kTipsFile, tips); !r)
    return r;
  gr::AdsSubsystem* ads = nullptr;
  if (gr::Result r = gr::installAds(engine, adsMode, &ads); !r) return r;
  ads->setContentSource(std::make_unique<HouseAdContent>(engine, std::move(tips)));
  return gr::installGameServices(engine, dataDir);
}

}  // namespace game
