// game_services_subsystem.h -- the game-services SDK of the engine: the built-in local
// provider, the engine's PlayerServices it serves once activated, and the queue that
// brings every answer to the main thread.
//
// Set up once per engine with installGameServices(); registers
// `engine.service<gr::GameServicesSdk>()`, `engine.service<gr::PlayerServices>()` and
// `engine.service<gr::GameServicesSettings>()` (the account's ids).
// Each frame, right after the platform events, the queued answers run.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/main_thread_queue.h"
#include "platform/core/result.h"
#include "platform/core/subsystem.h"
#include "platform/gameservices/local_game_services.h"
#include "platform/gameservices/player_services.h"

namespace gr {

class Engine;

class GameServicesSubsystem : public Subsystem {
 public:
  GameServicesSubsystem(Engine& engine, GameServicesSettings settings, std::string databasePath);
  ~GameServicesSubsystem() override;

  LocalGameServices& sdk() { return sdk_; }
  PlayerServices& playerServices() { return playerServices_; }
  MainThreadQueue& queue() { return queue_; }
  GameServicesSettings& settings() { return settings_; }

  void afterEvents(Engine& engine) override;

 private:
  Engine& engine_;
  GameServicesSettings settings_;  // what the game reads (the leaderboard id)
  MainThreadQueue queue_;
  PlayerServices playerServices_;
  LocalGameServices sdk_;
};

// Reads <contentDir>/services.json and adds the subsystem, with the leaderboard file
// "leaderboard.sqlite" in `dataDir` (the folder of the preferences store; empty: the
// board lives in memory for this run). A bad settings file gives a message naming it.
Result installGameServices(Engine& engine, const std::string& dataDir, GameServicesSubsystem** installed = nullptr);

}  // namespace gr
