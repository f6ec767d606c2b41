// player_services.h -- the engine's generic player and score services: sign the local
// player in, report a score to a leaderboard, show the leaderboard screen.
//
// Reached as `engine.service<gr::PlayerServices>()`. A game-services SDK becomes their
// provider when it is activated; until then sign-in and reports fail and no screen
// shows. Invariant: every answer (a success flag) reaches its callback later, on the
// main thread, from the game-services subsystem's frame hook, never inside the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gr {

class MainThreadQueue;

using SuccessCallback = std::function<void(bool success)>;

// What an activated SDK supplies. Its answers go through the queue it is given.
class PlayerServicesProvider {
 public:
  virtual ~PlayerServicesProvider() = default;
  virtual void authenticate(SuccessCallback done) = 0;
  virtual bool authenticated() const = 0;
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId, SuccessCallback done) = 0;
  virtual void showLeaderboardUI(const std::string& leaderboardId) = 0;
};

class PlayerServices {
 public:
  explicit PlayerServices(MainThreadQueue& answers) : answers_(answers) {}

  void setProvider(PlayerServicesProvider* provider) { provider_ = provider; }
  PlayerServicesProvider* provider() const { return provider_; }

  void authenticateLocalUser(SuccessCallback done);
  bool localUserAuthenticated() const { return provider_ && provider_->authenticated(); }
  void reportScore(std::int64_t score, const std::string& leaderboardId, SuccessCallback done);
  void showLeaderboardUI(const std::string& leaderboardId);

 private:
  void answerLater(const SuccessCallback& done, bool success);

  MainThreadQueue& answers_;
  PlayerServicesProvider* provider_ = nullptr;
};

}  // namespace gr
