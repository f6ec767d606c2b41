// ghost_ball.cpp -- following the recorded track, straight between its points.
#include "level/ghost_ball.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "vocabulary/pref_keys.h"

namespace game {

gr::Vec3 GhostBall::positionAt(float frame) const {
  if (track.empty()) return gr::Vec3(0.0f);
  // With a point every 6 frames, frame 9 gives 1.5: halfway from track[1] to track[2]. A negative
  // frame counts as 0, and a spacing of 0 or less as 1.
  const float points = std::max(frame, 0.0f) / static_cast<float>(trackEvery > 0 ? trackEvery : 1);
  const auto i = static_cast<std::size_t>(points);
  // Also covers a track of one point, so track[i + 1] below exists.
  if (i + 1 >= track.size()) return track.back();
  const float t = points - static_cast<float>(i);
  return track[i] + (track[i + 1] - track[i]) * t;
}

bool GhostBall::GhostsShown(const gr::PrefsStore& prefs) {
  return prefs.getInt(PrefKeys::GHOST_BALL, 1) != 0;
}

void GhostBall::Refresh() {
  const gr::PrefsStore* prefs = engine().service<gr::PrefsStore>();
  // Without a preferences store the ghost is shown, the same as the stored default.
  if (auto* look = getComponent<gr::MeshRenderer>()) look->setEnabled(!prefs || GhostsShown(*prefs));
}

void GhostBall::start() {
  Refresh();
}

void GhostBall::update() {
  transform().setPosition(positionAt(frame_));
  // A game step of 1/30 s at 1/60 s per recorded frame advances by 2 frames. A length of 0 or less
  // holds the ghost at its first point.
  if (frameSeconds > 0.0f) frame_ += time().deltaTime / frameSeconds;
}

}  // namespace game
