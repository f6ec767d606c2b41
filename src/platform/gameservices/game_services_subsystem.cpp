// game_services_subsystem.cpp -- set-up and the per-frame delivery of answers.
#include "platform/gameservices/game_services_subsystem.h"

#include "platform/core/engine.h"
#include "platform/gameservices/leaderboard_screen.h"
#include "platform/ui/ui_components.h"

namespace gr {

// `settings` is copied into settings_ before it is moved into sdk_, which relies on the members'
// declaration order. sdk_ is declared last because it holds references to queue_ and
// playerServices_; being destroyed first, it can still withdraw itself as provider.
GameServicesSubsystem::GameServicesSubsystem(Engine& engine, GameServicesSettings settings, std::string databasePath)
    : engine_(engine),
      settings_(settings),
      playerServices_(queue_),
      sdk_(std::move(settings), std::move(databasePath), playerServices_, queue_) {}

GameServicesSubsystem::~GameServicesSubsystem() {
  // Each service is withdrawn only while it still points at this object, so a replacement
  // registered later stays in place.
  if (engine_.service<GameServicesSdk>() == &sdk_) engine_.setService<GameServicesSdk>(nullptr);
  if (engine_.service<PlayerServices>() == &playerServices_) engine_.setService<PlayerServices>(nullptr);
  if (engine_.service<GameServicesSettings>() == &settings_) engine_.setService<GameServicesSettings>(nullptr);
}

void GameServicesSubsystem::afterEvents(Engine& /*engine*/) {
  queue_.drain();
}

Result installGameServices(Engine& engine, const std::string& dataDir, GameServicesSubsystem** installed) {
  GameServicesSettings settings;
  if (Result r = loadGameServicesSettings(engine.contentDir() + "/" + kGameServicesSettingsFile, settings); !r)
    return r;
  // An empty path makes LocalGameServices keep the board in memory.
  const std::string dbPath = dataDir.empty() ? std::string() : dataDir + "/" + LeaderboardDatabase::kFileName;
  registerUiComponents();  // the leaderboard screen is made of UI widgets
  // Checked before the subsystem is added, so a bad template leaves the engine with none of the
  // three services registered.
  if (Result r = LeaderboardScreen::checkLayout(engine); !r) return Result::fail("game services: " + r.message());
  auto& gs = engine.addSubsystem<GameServicesSubsystem>(engine, std::move(settings), dbPath);
  gs.sdk().setView(std::make_unique<LeaderboardScreen>(engine));
  engine.setService<GameServicesSdk>(&gs.sdk());
  engine.setService<PlayerServices>(&gs.playerServices());
  engine.setService<GameServicesSettings>(&gs.settings());
  if (installed) *installed = &gs;
  return Result::ok();
}

}  // namespace gr
