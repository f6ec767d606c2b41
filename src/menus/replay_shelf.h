// replay_shelf.h -- what the menus know of the player's replays: which levels have a
// best run kept. The app provides it as an engine service (the files live beside the
// saved progress); without one, no level shows a replay mark.
#pragma once

#include <string>

namespace game {

class ReplayShelf {
 public:
  virtual ~ReplayShelf() = default;
  virtual bool hasBestReplay(const std::string& level) const = 0;
};

}  // namespace game
