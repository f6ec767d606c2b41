// ghost_ball.h -- the ghost of the level's best run: a translucent ball that follows the
// track recorded with that run, at the pace of this run's game clock: it waits while the
// game is paused and keeps time whatever the frame rate of either run.
//
// Invariant: the ghost has no collider, draws no random number and reads nothing but its
// own track, so it never touches, triggers or changes the run it is shown in. At the end
// of the track it stays where the best run finished. It is drawn only while the player
// keeps ghosts on ("ghostBall", on by default); Refresh applies a change at once.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gr {
class PrefsStore;
}

namespace game {

class GhostBall : public gr::Component {
 public:
  std::vector<gr::Vec3> track;  // the ball every `trackEvery` frames of the best run
  int trackEvery = 6;
  float frameSeconds = 1.0f / 60.0f;  // the best run's game seconds per recorded frame

  // Where the ghost is `frame` recorded frames into the run (fractions fall between points).
  gr::Vec3 positionAt(float frame) const;
  // Shows or hides the ghost as the stored choice says.
  void Refresh();
  static bool GhostsShown(const gr::PrefsStore& prefs);

 protected:
  void start() override;
  void update() override;

 private:
  float frame_ = 0.0f;
};

}  // namespace game
