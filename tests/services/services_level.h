// services_level.h -- the test level of the level-play tests, with the real ads SDK
// (house ads in a chosen mode) and the real game-services SDK put in, the UI system
// routing presses, and a listener that writes down what the ads SDK reported.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "platform/ads/ads_subsystem.h"
#include "platform/gameservices/game_services_subsystem.h"

namespace game {
class ConfirmRewardVideoMenu;
}

namespace game::test {

// What the ads SDK told its listeners, as "start display", "finish rewardedVideo skipped".
struct AdsLog : gr::AdsListener {
  std::vector<std::string> events;
  void onAdsReady(const std::string&) override {}
  void onAdsDidError(const std::string&) override {}
  void onAdsDidStart(const std::string& id) override { events.push_back("start " + id); }
  void onAdsDidFinish(const std::string& id, gr::ShowResult r) override {
    events.push_back("finish " + id + " " + gr::showResultName(r));
  }
  int count(const std::string& e) const;
  std::vector<std::string> starts() const;  // the placements shown, in order
};

class ServicesLevelTest : public LevelTest {
 protected:
  ServicesLevelTest();

  // Puts the house ads in `mode` in place of the recording SDK; before loadLevel.
  void useAds(const std::string& mode);
  gr::AdsSubsystem& sdk() { return *ads_; }
  AdsLog& adsLog() { return *log_; }
  gr::GameServicesSubsystem& gameServices() { return *services_; }

  // A level with one gem and the gold gem, won while holding the gold gem: the
  // confirmation is open, and a ConfirmRewardVideoMenu sits on it.
  void winHoldingTheGoldGem();
  ConfirmRewardVideoMenu& confirmMenu();
  // Every stored key with its value, as "key=value" lines.
  std::vector<std::string> storedPrefs();

  // Loads a scene written here under the name of its file: additively, or in place of
  // everything (then runs its first frame).
  void loadAdditive(const std::string& name, const std::string& json);
  void loadAlone(const std::string& name, const std::string& json);
  // Loads one of the game's own scenes from content/scenes/menus/, additively.
  void loadGameMenu(const std::string& name);
  // Presses and releases the pointer on the middle of an object's laid-out rectangle.
  void click(const std::string& path);

  // The gold gem key of the test level ("Donut").
  static std::string goldKey();

 private:
  gr::AdsSubsystem* ads_ = nullptr;
  gr::GameServicesSubsystem* services_ = nullptr;
  std::shared_ptr<AdsLog> log_ = std::make_shared<AdsLog>();
};

}  // namespace game::test
