// actual_angle.h -- wrapping an angle into one turn.
//
// Invariant: for a positive length the result lies in [0, length).
#pragma once

#include <cmath>

namespace game {

struct ActualAngle {
  ActualAngle() = delete;
  static float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
};

}  // namespace game
