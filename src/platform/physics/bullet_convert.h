// bullet_convert.h -- between the engine's math types and Bullet's (inside the physics
// folder only). Both use the same axes; only the storage order of quaternions differs.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace gr {

inline btVector3 toBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 fromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat fromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(Vec3 p, Quat q) {
  return btTransform(toBt(q), toBt(p));
}

}  // namespace gr
