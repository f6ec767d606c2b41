// services_level.cpp -- the SDKs, the UI and the win with the gold gem.
#include "services_level.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "menus/menu_scene_registration.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "services/confirm_reward_video_menu.h"
#include "vocabulary/pref_keys.h"

namespace game::test {

// Supplies what the service tests share: queries over the recorded ad events, the setup of the UI
// and service subsystems, and helpers that win a level, load scenes, press buttons and read
// preferences. The constructor adds the UI and game services; useAds then sets the SDK pointer and
// attaches the log, and must run before a level is loaded. Scenes given as JSON text pass through
// a temporary file, because the scene loader takes a path.
int AdsLog::count(const std::string& e) const {
  return static_cast<int>(std::count(events.begin(), events.end(), e));
}

std::vector<std::string> AdsLog::starts() const {
  std::vector<std::string> out;
  // Finish entries are passed over, and "start display" loses its first six characters to give
  // "display".
  for (const auto& e : events)
    if (e.starts_with("start ")) out.push_back(e.substr(6));
  return out;
}

ServicesLevelTest::ServicesLevelTest() {
  registerMenuSceneComponents();  // the main menu and the ball skins screen
  engine().addSubsystem(gr::makeUiSubsystem({1280.0f, 720.0f}));
  // ASSERT_ macros cannot be used in a constructor, so a failed install is thrown instead.
  if (gr::Result r = gr::installGameServices(engine(), "", &services_); !r) throw std::runtime_error(r.message());
}

void ServicesLevelTest::useAds(const std::string& mode) {
  ASSERT_TRUE(gr::installAds(engine(), mode, &ads_));
  ads_->addListener(log_);
}

void ServicesLevelTest::winHoldingTheGoldGem() {
  LevelOptions level;
  level.gems = 1;
  level.goldGem = true;
  loadLevel(level);
  rollInto("Gold Gem");
  rollInto("Gem 1");
  // The goal comes last, so that the win happens with both gems already collected.
  rollInto("Goal");
  ASSERT_TRUE(ball().win);
  ASSERT_TRUE(ball().goldGemCollected);
  ASSERT_TRUE(sceneOpen("Confirm Reward Video"));
  object("Confirm Reward Video Marker").addComponent<ConfirmRewardVideoMenu>();
}

// Needs winHoldingTheGoldGem first, which puts the component on the marker. Fetch it before the
// menu closes, as the object goes with its scene.
ConfirmRewardVideoMenu& ServicesLevelTest::confirmMenu() {
  return *object("Confirm Reward Video Marker").getComponent<ConfirmRewardVideoMenu>();
}

namespace {

std::string writeScene(const std::string& name, const std::string& json) {
  // The process id keeps test processes running side by side from overwriting each other's scenes.
  const auto dir = std::filesystem::temp_directory_path() / ("gemroll-services-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / (name + ".json");
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before its path is handed to the loader.
  std::ofstream(file) << json;
  return file.string();
}

}  // namespace

void ServicesLevelTest::loadAdditive(const std::string& name, const std::string& json) {
  const gr::Result r = engine().scenes().loadSceneAdditive(writeScene(name, json));
  ASSERT_TRUE(r) << r.message();
}

void ServicesLevelTest::loadAlone(const std::string& name, const std::string& json) {
  const gr::Result r = engine().scenes().loadScene(writeScene(name, json));
  ASSERT_TRUE(r) << r.message();
  step();
}

void ServicesLevelTest::loadGameMenu(const std::string& name) {
  const std::string file = std::string(GEMROLL_CONTENT_DIR) + "/scenes/menus/" + name + ".json";
  const gr::Result r = engine().scenes().loadSceneAdditive(file);
  ASSERT_TRUE(r) << r.message();
}

void ServicesLevelTest::click(const std::string& path) {
  gr::UiSystem* ui = gr::UiSystem::of(engine());
  // Laying out now gives the object a current rectangle even if its scene was loaded since the
  // last frame.
  ui->layout(engine());
  const gr::UiNode* node = ui->nodeOf(object(path));
  ASSERT_NE(node, nullptr) << path << " is not laid out";
  const gr::Vec2 at = node->screen.centre();
  engine().pushEvent({.kind = gr::PlatformEvent::Kind::PointerDown, .x = at.x, .y = at.y});
  engine().pushEvent({.kind = gr::PlatformEvent::Kind::PointerUp, .x = at.x, .y = at.y});
  step();
}

std::vector<std::string> ServicesLevelTest::storedPrefs() {
  std::vector<std::string> out;
  for (const auto& e : prefs().list()) out.push_back(e.key + "=" + gr::formatPrefValue(e.value));
  return out;
}

std::string ServicesLevelTest::goldKey() {
  return game::PrefKeys::goldGemKey("Donut");
}

}  // namespace game::test
