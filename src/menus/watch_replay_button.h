// watch_replay_button.h -- the awards screen's "Watch replay" button: shown once the run
// just finished is kept, and asking the app's theatre (replay_theatre.h) to play it.
//
// Invariant: the button is only clickable while there is a run to watch; without a
// theatre (tests, tools) it stays hidden, so the awards flow never waits on it.
#pragma once

#include "platform/core/component.h"

namespace game {

class WatchReplayButton : public gr::Component {
 public:
  void WatchOnClick();

 protected:
  void start() override;
  void update() override;

 private:
  void show(bool visible);
  bool shown_ = true;
};

}  // namespace game
