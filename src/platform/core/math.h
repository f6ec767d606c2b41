// math.h -- the engine's vector, rotation and colour types, and the few helpers
// every subsystem shares.
//
// The world is laid out as the game's levels are designed: +x right, +y up, +z
// forward (screen up under the top-down camera). Rotations are quaternions; Euler
// angles are degrees applied z first, then x, then y (so x tilts a camera down and
// y turns it about the vertical), and read back in [0, 360).
#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace gr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // linear RGBA, each channel 0..1

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Quat identityQuat() {
  return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation by `degrees` about `axis` (need not be unit length; zero axis gives identity).
inline Quat angleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return identityQuat();
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

// Euler degrees -> rotation: z, then x, then y.
inline Quat quatFromEuler(Vec3 deg) {
  return angleAxis(deg.y, {0, 1, 0}) * angleAxis(deg.x, {1, 0, 0}) * angleAxis(deg.z, {0, 0, 1});
}

inline float repeatAngle(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Rotation -> Euler degrees in [0, 360), the inverse of quatFromEuler.
inline Vec3 eulerFromQuat(Quat q) {
  q = glm::normalize(q);
  const Mat4 m = glm::mat4_cast(q);
  // With R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold the roll into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {repeatAngle(x * kRadToDeg), repeatAngle(y * kRadToDeg), repeatAngle(z * kRadToDeg)};
}

inline float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

inline Color rgba(float r, float g, float b, float a = 1.0f) {
  return {r, g, b, a};
}

}  // namespace gr
