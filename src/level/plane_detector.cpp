// plane_detector.cpp -- height tests, the two looks and the fall out of the level.
#include "level/plane_detector.h"

#include <vector>

#include "level/ball.h"
#include "level/goal.h"
#include "level/helper_mode.h"
#include "level/level_peers.h"
#include "platform/core/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "vocabulary/pause_control.h"
#include "vocabulary/tags.h"

namespace game {

// Compares heights as colliders enter and leave the plane's trigger, and switches between two
// renderers when the collider is the ball's capsule. Start gathers the ball, its camera target,
// its capsule and both renderers, and stops the game if one is missing, so the trigger handlers
// can rely on them. On the bottom plane, an exit below it also starts the fall handling: the
// helper gets the first chance, then the level restarts.
void PlaneDetector::awake() {
  meshCollider = gr::Handle<gr::MeshCollider>(getComponent<gr::MeshCollider>());
}

void PlaneDetector::start() {
  gr::GameObject* ball = engine().findWithTag(Tags::PLAYER);
  if (!ball) missingPeer(*this, "an object tagged \"Player\"");
  // Checked before child(0) is read below, which needs at least one child.
  if (ball->transform().childCount() == 0) missingPeer(*this, "the ball's camera target (its child 0)");
  player = gr::Handle<gr::GameObject>(ball);
  cameraTarget = gr::Handle<gr::GameObject>(&ball->transform().child(0)->gameObject());

  mesh = gr::Handle<gr::MeshRenderer>(getComponent<gr::MeshRenderer>());
  // The search includes this object's own renderer, hence the need for two; the second entry is
  // taken as the look from below.
  const std::vector<gr::MeshRenderer*> looks = gameObject().getComponentsInChildren<gr::MeshRenderer>();
  if (!mesh || looks.size() < 2) missingPeer(*this, "a mesh renderer on its object and a second one below it");
  mesh2 = gr::Handle<gr::MeshRenderer>(looks[1]);

  playerCap = gr::Handle<gr::CapsuleCollider>(ball->getComponent<gr::CapsuleCollider>());
  if (!playerCap) missingPeer(*this, "a capsule collider on the ball");
  CheckHeight(*ball);
  mesh->setEnabled(isAbove);
}

void PlaneDetector::CheckHeight(gr::GameObject& fallingObject) {
  isAbove = fallingObject.transform().position().y >= transform().position().y;
}

void PlaneDetector::CheckHeightEnter(gr::GameObject& fallingObject) {
  // With the plane at y 0, an object entering at -0.3 counts as above, while CheckHeight would put
  // the same object below when it leaves.
  isAbove = fallingObject.transform().position().y + kEnterTolerance >= transform().position().y;
}

void PlaneDetector::SetRender(bool above) {
  if (gr::MeshRenderer* m = mesh.get()) m->setEnabled(above);
  if (gr::MeshRenderer* m = mesh2.get()) m->setEnabled(!above);
}

bool PlaneDetector::isPlayerCapsule(const gr::Collider& c) const {
  return playerCap.get() == &c;
}

void PlaneDetector::onTriggerEnter(gr::Collider& other) {
  gr::GameObject& object = other.gameObject();
  // The camera target is a child of the ball with its own height, so it must be turned away before
  // it can overwrite isAbove.
  if (cameraTarget.get() == &object) return;
  CheckHeightEnter(object);
  if (isPlayerCapsule(other)) SetRender(isAbove);
}

void PlaneDetector::onTriggerExit(gr::Collider& other) {
  gr::GameObject& object = other.gameObject();
  if (cameraTarget.get() == &object) return;
  CheckHeight(object);
  if (isPlayerCapsule(other)) SetRender(isAbove);
  if (!isBottom || isAbove) return;
  if (isPlayerCapsule(other)) {
    // The ball fell out of the level; the player's helper may put it back instead.
    if (auto* helper = object.getComponent<HelperMode>(); helper && helper->ReturnToFloor()) return;
    findPeer<PauseControl>(*this, "SettingsController")->pauseLock = true;
    if (Ball* ball = object.getComponent<Ball>()) ball->isAlive = false;
    gr::GameObject* goalObject = engine().findWithTag(Tags::GOAL);
    Goal* goal = goalObject ? goalObject->getComponent<Goal>() : nullptr;
    if (!goal) missingPeer(*this, "a Goal on the object tagged \"Goal\"");
    // The routine is the goal's, but it is started on this detector.
    startRoutine(goal->HardRestartGame(kFallRestartWait));
    return;
  }
  // The ball may leave with a collider other than its capsule; the test keeps the ball itself from
  // being destroyed as a lost object.
  if (&object != player.get()) engine().destroy(object, kLostObjectDelay);
}

}  // namespace game
