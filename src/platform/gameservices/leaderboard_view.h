// leaderboard_view.h -- the leaderboard screen: shown over the game, it lists the top
// scores and the player's best and closes with its button, returning to the game.
//
// Invariant: between open() and close() the screen covers the game and the game under
// it gets no input; opening it again while open replaces what it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameservices/leaderboard_database.h"

namespace gr {

struct LeaderboardContents {
  std::string title;
  bool signedIn = false;
  std::string playerName;
  std::vector<LeaderboardEntry> top;     // best first
  std::optional<LeaderboardEntry> best;  // the player's best, when there is one
  std::string message;                   // said instead of the table ("Not signed in"...)
};

class LeaderboardView {
 public:
  virtual ~LeaderboardView() = default;
  virtual void open(const LeaderboardContents& contents, std::function<void()> onClose) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

}  // namespace gr
