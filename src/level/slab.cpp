// slab.cpp -- transform, trim and trigger of a floor piece from its size.
#include "level/slab.h"

#include <cmath>

#include "level/plane_detector.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {
// Degrees in one radian: std::atan2 answers in radians, the Euler angles are set in degrees.
constexpr float kDegrees = 57.2957795f;
}

void Slab::awake() {
  if (isRamp())
    placeRamp();
  else
    placeFlat();
  // Must come after the placement, because fitChildren divides by the scale that placeFlat or
  // placeRamp has just set.
  fitChildren();
}

void Slab::placeFlat() {
  gr::Transform& t = transform();
  // Until now the position is the top's centre, but the mesh is centred on its object, so it sinks
  // by half the thickness: a top at y 3 with size.y 1 puts the object at 2.5. This starts from the
  // current position, so a second call would sink the slab again.
  t.setLocalPosition(t.localPosition() - gr::Vec3(0.0f, size.y * 0.5f, 0.0f));
  t.setLocalScale({size.x, size.y / meshHeight(), size.z});
}

void Slab::placeTop(gr::Vec3 topCentre, float yaw) {
  gr::Transform& t = transform();
  t.setLocalEulerAngles({0.0f, yaw, 0.0f});
  t.setLocalPosition(topCentre - gr::Vec3(0.0f, size.y * 0.5f, 0.0f));
  t.setLocalScale({size.x, size.y / meshHeight(), size.z});
  fitChildren();
}

void Slab::placeRamp() {
  const gr::Vec3 d = to - from;
  const float run = std::sqrt(d.x * d.x + d.z * d.z);
  // From (0, 0, 0) to (0, 3, 4) the run is 4 and the pitch atan2(-3, 4), about -36.9 degrees.
  const float pitch = std::atan2(-d.y, run) * kDegrees;  // positive tips the far end down
  const float yaw = std::atan2(d.x, d.z) * kDegrees;
  gr::Transform& t = transform();
  t.setLocalEulerAngles({pitch, yaw, 0.0f});
  const gr::Vec3 up = t.localRotation() * gr::Vec3(0.0f, 1.0f, 0.0f);
  // The shift follows the ramp's own up, not the vertical, so the tilted top still passes through
  // both ends.
  t.setLocalPosition((from + to) * 0.5f - up * (size.y * 0.5f));
  // The depth is the sloped length, 5 for a rise of 3 over a run of 4; size.z plays no part in a
  // ramp.
  t.setLocalScale({size.x, size.y / meshHeight(), glm::length(d)});
}

void Slab::fitChildren() {
  const gr::Vec3 s = transform().localScale();
  if (auto* r = getComponent<gr::MeshRenderer>(); r && !material.empty()) r->setMaterial(material);
  if (gr::Transform* rim = transform().find("Trim")) {
    // Children inherit the slab's scale, so world widths are divided by it: at s.x 4 and trim 0.35
    // the rim's factor is 4.7 / 4 = 1.175, which comes out 4.7 wide.
    rim->setLocalScale({(s.x + 2.0f * trim) / s.x, 1.0f, (s.z + 2.0f * trim) / s.z});
    rim->setLocalPosition({0.0f, -trimDrop / s.y, 0.0f});
    if (auto* r = rim->gameObject().getComponent<gr::MeshRenderer>(); r && !trimMaterial.empty())
      r->setMaterial(trimMaterial);
  }
  if (getComponent<PlaneDetector>())
    for (auto* box : gameObject().getComponents<gr::BoxCollider>())
      if (box->isTrigger) {
        box->center = gr::Vec3(0.0f);
        box->size = {(s.x + 2.0f * detectorMargin) / s.x, detectorHeight / s.y, (s.z + 2.0f * detectorMargin) / s.z};
      }
  if (gr::Transform* below = transform().find("Below"))
    if (auto* r = below->gameObject().getComponent<gr::MeshRenderer>(); r && !(material + belowMaterial).empty())
      r->setMaterial(belowMaterial.empty() ? material + "Below" : belowMaterial);
}

std::optional<float> Slab::topAt(float x, float z) const {
  const gr::Transform& t = transform();
  const gr::Vec3 top = t.transformPoint({0.0f, 0.5f * meshHeight(), 0.0f});
  const gr::Vec3 n = t.rotation() * gr::Vec3(0.0f, 1.0f, 0.0f);
  // 0.2 is a tilt of about 78 degrees; the limit also keeps the division by n.y below away from
  // zero.
  if (n.y < 0.2f) return std::nullopt;  // a wall, not a floor
  // Solves the top's plane for y at the given x and z.
  const float y = top.y - (n.x * (x - top.x) + n.z * (z - top.z)) / n.y;
  const gr::Vec3 local = t.inverseTransformPoint({x, y, z});
  // Tested in the mesh's own units, where every slab spans -0.5 to 0.5 and a disc has radius 0.5
  // (0.25 squared). A point exactly on the edge counts as on the slab.
  if (disc ? local.x * local.x + local.z * local.z > 0.25f : std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f)
    return std::nullopt;
  return y;
}

}  // namespace game
