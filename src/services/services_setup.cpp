// services_setup.cpp -- both SDKs, and the house ads' content from the game.
#include "services/services_setup.h"

#include <memory>

#include "platform/ads/ads_subsystem.h"
#include "platform/core/engine.h"
#include "platform/gameservices/game_services_subsystem.h"
#include "platform/render/material_library.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_subsystem.h"
#include "services/house_ad_content.h"

namespace game {

namespace {

// A skin's colours are those of its material, which is named after the skin.
HouseAdContent::SkinColours skinColoursFrom(gr::Engine& engine) {
  // The lambda keeps a reference to the engine, so the engine must outlive the content source that
  // holds it.
  return [&engine](const std::string& skinName) -> std::optional<std::pair<gr::Color, gr::Color>> {
    // The renderer is looked up per call, so one added after installation is still found. Without
    // it, or without the material, the skin card keeps its accent colour as swatch.
    gr::RenderSubsystem* render = engine.subsystem<gr::RenderSubsystem>();
    const gr::Material* m = render ? render->assets().materials.find(skinName) : nullptr;
    if (!m) return std::nullopt;
    return std::make_pair(m->baseColor, m->secondaryColor);
  };
}

}  // namespace

gr::Result installHouseAdContent(gr::Engine& engine) {
  gr::AdsSubsystem* ads = engine.subsystem<gr::AdsSubsystem>();
  if (!ads) return gr::Result::fail("house ads: no ads SDK is installed (gr::installAds first)");
  std::vector<HouseAdContent::Tip> tips;
  // Tips are loaded before the source is replaced, so a failed load leaves the ads SDK's current
  // source in place.
  if (gr::Result r = HouseAdContent::loadTips(engine.contentDir() + "/" + HouseAdContent::kTipsFile, tips); !r)
    return r;
  ads->setContentSource(std::make_unique<HouseAdContent>(engine, std::move(tips), skinColoursFrom(engine)));
  return gr::Result::ok();
}

gr::Result installServices(gr::Engine& engine, const std::string& adsMode, const std::string& dataDir) {
  // The ads SDK goes in first because installHouseAdContent fails without it. The first failure
  // stops the sequence, and earlier steps are not undone.
  if (gr::Result r = gr::installAds(engine, adsMode); !r) return r;
  if (gr::Result r = installHouseAdContent(engine); !r) return r;
  return gr::installGameServices(engine, dataDir);
}

}  // namespace game
