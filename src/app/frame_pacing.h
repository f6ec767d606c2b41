// frame_pacing.h -- whether the frame loop waits out the rest of a frame's period.
//
// Without a display that waits for its refresh, the loop holds each frame to the
// target rate. Frames from a replacing load's request to the loaded scene's first
// frame are not held: they sit under the transition's cover (or draw nothing new),
// and every period waited out there is time the player waits for the level.
#pragma once

#include <cstdint>

namespace gr {
class SceneManager;
}

namespace gr::app {

// After frame `frameCount` has run: true when the next frame may wait for its turn.
bool framePaced(const SceneManager& scenes, std::uint64_t frameCount);

}  // namespace gr::app
