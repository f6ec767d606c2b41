// replay_player.cpp -- swapping live events for recorded ones.
#include "platform/core/replay_player.h"

namespace gr {

void ReplayPlayer::frameBegins(Engine& /*engine*/, double /*realDeltaSeconds*/) {}

void ReplayPlayer::frameEvents(Engine& /*engine*/, std::vector<PlatformEvent>& events) {
  live_.insert(live_.end(), events.begin(), events.end());
  events.clear();
  if (finished()) return;
  events = replay_.frames[next_].events;
  ++next_;
}

std::vector<PlatformEvent> ReplayPlayer::takeLiveEvents() {
  std::vector<PlatformEvent> out;
  out.swap(live_);
  return out;
}

}  // namespace gr
