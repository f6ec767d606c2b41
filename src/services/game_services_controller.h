// game_services_controller.h -- the game's side of the game-services SDK: signs the
// player in when the component first runs, posts the high score to the leaderboard
// and opens the leaderboard screen.
//
// The three operations are static, so callers (the main menu, the login notice) need
// no reference to the component; they reach the SDK of the current engine.
// Invariant: `loggedIn` only mirrors the answer to the last score report.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class GameServicesController : public gr::Component {
 public:
  static inline bool loggedIn = false;

  // The high-score leaderboard's id in the game-services account (a deployment value
  // of the services settings).
  static const std::string& LEADERBOARD_HIGH_SCORE_ID();

  // Sets the SDK up from scratch (configuration, initialisation, activation) and
  // signs the local player in; the answer is ignored.
  static void AuthenticateUser();
  // Reports the score; the SDK's answer lands in `loggedIn`.
  static void PostToLeaderboard(int newScore);
  static void ShowLeaderboardUI();

 protected:
  void start() override;
};

}  // namespace game
