// fuzz_settings.cpp -- the services settings file (ads and game services sections),
// the scene list and the house ads' tips, each read from the same input.
#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "platform/ads/ads_settings.h"
#include "platform/core/scene_manager.h"
#include "platform/gameservices/game_services_settings.h"
#include "services/house_ad_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = gr::fuzz::writeInput(data, size, "settings.json");
  gr::AdsSettings ads;
  (void)gr::loadAdsSettings(file, ads);
  gr::GameServicesSettings services;
  (void)gr::loadGameServicesSettings(file, services);
  std::vector<game::HouseAdContent::Tip> tips;
  (void)game::HouseAdContent::loadTips(file, tips);
  gr::Engine& engine = gr::fuzz::gameEngine();
  gr::SceneManager scenes(engine);
  (void)scenes.loadCatalogue(file);
  return 0;
}
