// time.h -- the one clock every component reads.
//
// Game time advances by frame time x time scale x speed and stands still at time
// scale 0; real time always advances. The time scale is the game's own (pauses,
// zooms); the speed is the player's (a slower game), so neither undoes the other. Inside physics-step hooks `deltaTime`
// is the fixed step. In headless runs the frame time is fixed, so runs are repeatable.
#pragma once

#include <cstdint>

namespace gr {

struct Time {
  float deltaTime = 0.0f;          // game seconds of this frame (fixed step inside physics hooks)
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  float timeScale = 1.0f;
  float speed = 1.0f;  // the player's chosen pace; 1 unless a setting slows the game
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 0.1f;  // a long hitch is played out as at most this much time
  double time = 0.0;              // game seconds since start
  double fixedTime = 0.0;         // game time of the last physics step
  double realtimeSinceStartup = 0.0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

}  // namespace gr
