// render_scene.cpp -- camera matrices and the shadow fit.
#include "platform/render/render_scene.h"

namespace gr {

Mat4 CameraView::view() const {
  return glm::lookAtLH(position, position + forward(), up());
}

Mat4 CameraView::projection(float aspect) const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * std::max(aspect, 1e-3f);
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * kDegToRad, std::max(aspect, 1e-3f), nearPlane, farPlane);
}

ShadowFit fitShadowMatrix(const CameraView& camera, float aspect, Vec3 lightDirection, float distance, int mapSize) {
  // Bounding sphere of the view frustum between the near plane and `distance`.
  const float farZ = std::min(distance, camera.farPlane);
  const float t = std::tan(camera.fieldOfView * kDegToRad * 0.5f);
  const Vec3 f = camera.forward(), u = camera.up(), r = glm::cross(u, f);
  // A parallel view's box is the same size at every depth.
  auto halfHeight = [&](float z) { return camera.orthographic ? camera.orthographicSize : t * z; };
  Vec3 centre(0.0f);
  Vec3 corners[8];
  int n = 0;
  for (float z : {camera.nearPlane, farZ})
    for (float sy : {-1.0f, 1.0f})
      for (float sx : {-1.0f, 1.0f}) {
        corners[n] = camera.position + f * z + u * (sy * halfHeight(z)) + r * (sx * halfHeight(z) * aspect);
        centre += corners[n++];
      }
  centre /= 8.0f;
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius);  // whole units keep texel size constant while the camera moves

  Vec3 dir = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAtLH(Vec3(0.0f), dir, up);
  // The corners seen from the light, their low corner snapped to the texel grid.
  Vec2 low(1e30f), high(-1e30f);
  for (const Vec3& c : corners) {
    const Vec2 l = Vec2(view * Vec4(c, 1.0f));
    low = glm::min(low, l);
    high = glm::max(high, l);
  }
  const int size = std::max(mapSize, 1);
  const float texel = 2.0f * radius / float(size);
  // Two texels more: the soft edge's taps at the view's far border reach past it (at
  // the map's own edge they read the edge's texels).
  const auto texels = [&](float extent) { return int(std::ceil(extent / texel)) + 2; };
  // The corner snaps to a coarse grid of texels where the map has room for it: the
  // matrix then stays the same while the camera moves a few units, and the map drawn
  // for it can be kept (a step of one texel would change it every frame).
  int step = 128;
  while (step > 1 && std::max(texels(high.x - low.x), texels(high.y - low.y)) + step > size) step /= 2;
  low = glm::floor(low / (texel * float(step))) * (texel * float(step));
  // The depth range snaps too, by whole steps of a few units.
  constexpr float kDepthStep = 8.0f;
  const float lz = std::floor((view * Vec4(centre, 1.0f)).z / kDepthStep) * kDepthStep;
  const float depth = radius + 60.0f;  // casters above the view still throw their shadow into it
  const Mat4 proj =
      glm::orthoLH_NO(low.x, low.x + 2.0f * radius, low.y, low.y + 2.0f * radius, lz - depth, lz + radius + kDepthStep);
  const auto corner = [&](float extent) { return std::clamp(texels(extent), 1, size); };
  return {proj * view, corner(high.x - low.x), corner(high.y - low.y)};
}

}  // namespace gr
