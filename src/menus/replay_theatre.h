// replay_theatre.h -- what the awards screen asks of the app to show the run just
// finished again. The app provides it as an engine service (it keeps the run's replay);
// without one, or before the run is kept, the awards screen offers no replay.
//
// Invariant: watching changes nothing of the player's: the replay plays from its own
// settings in a store of its own, and the finished level waits, as it was, until the
// replay ends.
#pragma once

namespace game {

class ReplayTheatre {
 public:
  virtual ~ReplayTheatre() = default;
  // Whether the run that just completed the open level is kept and can be watched.
  virtual bool hasFinishedRun() const = 0;
  // Plays that run after this frame; the game goes on where it was when it ends.
  virtual void watchFinishedRun() = 0;
};

}  // namespace game
