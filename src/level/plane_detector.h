// plane_detector.h -- a floor height of a level: shows one look while the ball is
// above it and another while it is below, and, on the level's lowest plane, catches
// the ball falling out of the level (restart after 3 s) and removes anything else that
// falls out.
//
// Invariants: only the ball's capsule (or Ball.DetectPlanes) changes the look; every
// object entering or leaving sets `isAbove` to its own result; trigger events of the
// ball's camera target are ignored.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class CapsuleCollider;
class GameObject;
class MeshCollider;
class MeshRenderer;
}  // namespace gr

namespace game {

class PlaneDetector : public gr::Component {
 public:
  bool isBottom = false;
  gr::Handle<gr::MeshRenderer> mesh;          // the look while the ball is above
  gr::Handle<gr::MeshRenderer> mesh2;         // the look while the ball is below
  gr::Handle<gr::MeshCollider> meshCollider;  // nothing reads it
  gr::Handle<gr::GameObject> player;
  gr::Handle<gr::CapsuleCollider> playerCap;
  gr::Handle<gr::GameObject> cameraTarget;
  bool isAbove = false;

  // How far under the plane an entering object may be and still count as above.
  static constexpr float kEnterTolerance = 0.5f;
  static constexpr float kFallRestartWait = 3.0f;   // real seconds
  static constexpr float kLostObjectDelay = 10.0f;  // game seconds

  bool IsAbove() const { return isAbove; }
  void IsAbove(bool value) { isAbove = value; }
  void CheckHeight(gr::GameObject& fallingObject);
  void CheckHeightEnter(gr::GameObject& fallingObject);
  void SetRender(bool above);

 protected:
  void awake() override;
  void start() override;
  void onTriggerEnter(gr::Collider& other) override;
  void onTriggerExit(gr::Collider& other) override;

 private:
  bool isPlayerCapsule(const gr::Collider& c) const;
};

}  // namespace game
