// menu_screenshots.cpp -- a developer tool, not a test: renders every menu scene off
// screen over the home scene, with sample progress that shows locked, open and medal
// states, and writes one PNG per menu.
//
//   SDL_VIDEODRIVER=offscreen menu_screenshots OUT_DIR [WIDTH HEIGHT]
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "command_line.h"
#include "menus/replay_theatre.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "platform/core/platform_event.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_subsystem.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace {

using game::GlobalConstants;

// Twelve easy levels done with a spread of medals, two gold gems, a few skins unlocked,
// badges lit: every state a menu can show.
void sampleProgress(gr::PrefsStore& p) {
  p.setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 12);
  p.setInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, 2);
  const int times[] = {9, 14, 31, 24, 40, 29, 100, 52, 150, 38, 71, 36};
  for (int k = 0; k < 12; ++k) p.setInt(game::PrefKeys::timeKey(k + 1), times[k]);
  p.setInt(game::PrefKeys::goldGemKey("Shapes"), 1);
  p.setInt(game::PrefKeys::goldGemKey("Feed Me"), 1);
  p.setInt(game::PrefKeys::skinUnlockKey(2), 2);
  p.setInt(game::PrefKeys::skinUnlockKey(3), 3);
  p.setInt(GlobalConstants::CHOSEN_PLAYER_KEY, 3);
  p.setInt(GlobalConstants::BONUS_LEVELS_STAR, 10);
  p.setInt(GlobalConstants::SKINS_STAR, 10);
  p.setInt(GlobalConstants::LEADERBOARD_STAR, 10);
}

void run(gr::Engine& engine, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60.0) engine.runFrame(1.0 / 60.0);
}

bool shoot(gr::Engine& engine, const std::string& file) {
  run(engine, 0.6);
  if (gr::Result r = engine.subsystem<gr::RenderSubsystem>()->saveScreenshot(file); !r) {
    std::fprintf(stderr, "menu_screenshots: %s\n", r.message().c_str());
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

// Key presses, one frame apart, as a keyboard player would make them.
void keys(gr::Engine& engine, std::initializer_list<const char*> names) {
  for (const char* k : names) {
    engine.pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::KeyDown, .key = k});
    engine.pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::KeyUp, .key = k});
    run(engine, 1.0 / 60.0);
  }
}

bool overlay(gr::Engine& engine, const std::string& scene, const std::string& file) {
  if (gr::Result r = engine.scenes().loadSceneAdditive(scene); !r) {
    std::fprintf(stderr, "menu_screenshots: %s\n", r.message().c_str());
    return false;
  }
  const bool ok = shoot(engine, file);
  engine.scenes().unloadScene(scene);
  run(engine, 0.05);
  return ok;
}

// The awards screen offers the run just finished: pretend one is kept.
struct KeptRun : game::ReplayTheatre {
  bool hasFinishedRun() const override { return true; }
  void watchFinishedRun() override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: menu_screenshots OUT_DIR [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  gr::app::Options o;
  o.width = argc == 4 ? std::atoi(argv[2]) : 1280;
  o.height = argc == 4 ? std::atoi(argv[3]) : 720;
  o.screenshot = (out / "unused.png").string();
  o.mute = true;
  o.ads = "off";
  o.dataDir = (std::filesystem::temp_directory_path() / "gemroll-menu-shots").string();
  gr::app::registerAllComponents();
  gr::Engine engine(gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
  auto prefs = gr::PrefsStore::openInMemory();
  sampleProgress(*prefs);
  engine.setService<gr::PrefsStore>(prefs.get());
  if (!engine.scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json")) return 1;
  if (gr::app::addSubsystems(engine, o) != 0) return 1;
  const std::string size = "-" + std::to_string(o.width) + "x" + std::to_string(o.height) + ".png";
  auto file = [&](const char* name) { return (out / (std::string(name) + size)).string(); };
  bool ok = engine.scenes().loadScene(GlobalConstants::PRE_SPLASH).isOk() && shoot(engine, file("pre-splash"));
  ok = ok && engine.scenes().loadScene(GlobalConstants::SPLASH_SCREEN).isOk();
  run(engine, 2.5);
  ok = ok && shoot(engine, file("main-menu"));
  keys(engine, {"Down", "Down", "Down", "Down", "Right"});
  ok = ok && shoot(engine, file("main-menu-key-focus"));
  ok = ok && overlay(engine, GlobalConstants::EASY_LEVEL_MENU, file("easy-level-menu"));
  ok = ok && overlay(engine, GlobalConstants::HARD_LEVEL_MENU, file("hard-level-menu-notice"));
  engine.scenes().unloadScene(GlobalConstants::BONUS_LEVEL_NOTICE);
  ok = ok && overlay(engine, GlobalConstants::BALL_SKINS, file("ball-skins"));
  ok = ok && overlay(engine, GlobalConstants::TIPS_MENU, file("tips-menu"));
  engine.scenes().unloadScene(GlobalConstants::MAIN_MENU);
  ok = ok && overlay(engine, GlobalConstants::OPTIONS_MENU, file("options-menu"));
  // The controls page over the options, with the key focus moved onto a slot.
  ok = ok && engine.scenes().loadSceneAdditive(GlobalConstants::OPTIONS_MENU).isOk();
  ok = ok && engine.scenes().loadSceneAdditive(game::ControlKeys::CONTROLS_MENU).isOk();
  run(engine, 0.6);
  keys(engine, {"Down", "Right", "Down", "Down"});
  ok = ok && shoot(engine, file("controls-menu-key-focus"));
  engine.scenes().unloadScene(game::ControlKeys::CONTROLS_MENU);
  engine.scenes().unloadScene(GlobalConstants::OPTIONS_MENU);
  run(engine, 0.05);
  ok = ok && engine.scenes().loadSceneAdditive("Credits").isOk();
  run(engine, 4.0);
  ok = ok && shoot(engine, file("credits"));
  engine.scenes().unloadScene("Credits");
  prefs->setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 35);
  prefs->setInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, 6);
  ok = ok && overlay(engine, GlobalConstants::HARD_LEVEL_MENU, file("hard-level-menu"));
  // The pause menu lies over a running level: the first level the scene list can open.
  for (int p = 1; ok && p <= 62; ++p)
    if (engine.scenes().loadScene(std::to_string(p)).isOk()) {
      run(engine, 1.0);
      ok = overlay(engine, GlobalConstants::PAUSE_MENU, file("pause-menu"));
      KeptRun kept;
      engine.setService<game::ReplayTheatre>(&kept);
      ok = ok && overlay(engine, GlobalConstants::AWARDS, file("awards"));
      engine.setService<game::ReplayTheatre>(nullptr);
      break;
    }
  // The helper's guide arrow, on the second level (gems to collect around the start).
  prefs->setInt(game::ControlKeys::HELPER_MODE, 1);
  ok = ok && engine.scenes().loadScene("2").isOk();
  run(engine, 1.5);
  ok = ok && shoot(engine, file("level-helper-arrow"));
  return ok ? 0 : 1;
}
