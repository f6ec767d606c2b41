// local_game_services.h -- the built-in game-services SDK: the player is the device's
// own user, and the leaderboards live in a SQLite file on the device.
//
// Initialise, activate, then sign in: signing in opens the leaderboard file (a file
// that cannot be used makes the sign-in fail). Reports go to the file at once, so a
// leaderboard screen asked for right after a report already lists it; the success
// flag reaches its callback through the main-thread queue. Invariants: reports and
// screens need a signed-in player and the account's leaderboard id; initialising again
// signs the player out. The file starts opening on a worker when the services are made
// (creating it touches the disk), so the sign-in, on a level's first frame, usually
// finds it open; whatever the open reports is still told at the sign-in.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/gameservices/game_services_sdk.h"
#include "platform/gameservices/game_services_settings.h"
#include "platform/gameservices/leaderboard_database.h"
#include "platform/gameservices/leaderboard_view.h"
#include "platform/gameservices/player_services.h"

namespace gr {

class MainThreadQueue;

class LocalGameServices : public GameServicesSdk, public PlayerServicesProvider {
 public:
  static constexpr int kTopScores = 10;

  // `databasePath` empty: the board lives in memory for this run.
  LocalGameServices(GameServicesSettings settings, std::string databasePath, PlayerServices& services,
                    MainThreadQueue& answers);
  ~LocalGameServices() override;

  // GameServicesSdk
  void initializeInstance(const ClientConfiguration& configuration) override;
  void activate() override;

  // PlayerServicesProvider
  void authenticate(SuccessCallback done) override;
  bool authenticated() const override { return signedIn_; }
  void reportScore(std::int64_t score, const std::string& leaderboardId, SuccessCallback done) override;
  void showLeaderboardUI(const std::string& leaderboardId) override;

  void setView(std::unique_ptr<LeaderboardView> view) { view_ = std::move(view); }
  LeaderboardView* view() const { return view_.get(); }
  void closeLeaderboard();
  // The date written with a new score ("YYYY-MM-DD HH:MM" UTC by default).
  void setClock(std::function<std::string()> now) { now_ = std::move(now); }

  const GameServicesSettings& settings() const { return settings_; }
  const std::string& playerName() const { return playerName_; }
  const LeaderboardDatabase* database() const { return db_.get(); }
  // What the leaderboard screen would show now.
  LeaderboardContents contents(const std::string& leaderboardId) const;

  // How often each step ran since start.
  struct Counts {
    int initializations = 0;
    int activations = 0;
    int signIns = 0;
    int reports = 0;
    int screensShown = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  void answer(const SuccessCallback& done, bool success);
  bool openDatabase();
  struct Opened {
    std::unique_ptr<LeaderboardDatabase> db;
    std::string note, error;
  };

  GameServicesSettings settings_;
  std::string databasePath_;
  PlayerServices& services_;
  MainThreadQueue& answers_;
  std::unique_ptr<LeaderboardDatabase> db_;
  std::future<Opened> opening_;  // the first open, on a worker; taken by the first sign-in
  std::unique_ptr<LeaderboardView> view_;
  std::function<std::string()> now_;
  ClientConfiguration configuration_;
  bool initialized_ = false;
  bool signedIn_ = false;
  std::string playerName_;
  Counts counts_;
};

}  // namespace gr
