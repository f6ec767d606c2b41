// ghost_ball.cpp -- following the recorded track, straight between its points.
#include "level/ghost_ball.h"

#include "platform/core/transform.h"

namespace game {

gr::Vec3 GhostBall::positionAt(int frame) const {
  if (track.empty()) return gr::Vec3(0.0f);
  const int every = trackEvery > 0 ? trackEvery : 1;
  const std::size_t i = static_cast<std::size_t>(frame / every);
  if (i + 1 >= track.size()) return track.back();
  const float t = static_cast<float>(frame % every) / static_cast<float>(every);
  return track[i] + (track[i + 1] - track[i]) * t;
}

void GhostBall::update() {
  transform().setPosition(positionAt(frame_++));
}

}  // namespace game
