// chaser.cpp -- starting and stopping chases, and the chase zone.
#include "objects/chaser.h"

#include "level/ball.h"
#include "objects/cylinder_movement.h"
#include "objects/sphere_movement.h"
#include "platform/anim/camera_shake.h"
#include "platform/core/engine.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/tags.h"

namespace game {

// Finds the ball and the one movement component this chaser works through, then starts and stops
// that movement's routine. start fills the handles and isSphere, which ActivateChaser and
// DeactivateChaser rely on to pick the movement. The movement's activate flag is the shared state:
// it is set here and read by the routine.
void Chaser::start() {
  gr::GameObject* found = engine().findWithTag(Tags::PLAYER);
  requireInScene(found && found->getComponent<Ball>(), *this, "needs the ball (tag \"Player\")");
  player = found->handle();
  ball = gr::Handle<Ball>(found->getComponent<Ball>());
  // A SphereMovement wins: when one is present, the cylinder is not looked for.
  if (auto* sphere = getComponent<SphereMovement>()) {
    isSphere = true;
    sphereMovement = gr::Handle<SphereMovement>(sphere);
    if (isAlwaysActive) startRoutine(sphere->ChasePlayer(ball));
    return;
  }
  isSphere = false;
  auto* cylinder = getComponent<CylinderMovement>();
  requireInScene(cylinder != nullptr, *this, "needs a SphereMovement or a CylinderMovement on its object");
  cylinderMovement = gr::Handle<CylinderMovement>(cylinder);
  // activate is left as it is here, so LocateSide ends at its first check unless the flag is
  // already set or the cylinder is giant.
  if (isAlwaysActive) {
    startRoutine(cylinder->LocateSide(ball));
    if (auto* shake = getComponent<gr::CameraShake>()) shake->StartShaking();
  }
}

void Chaser::ActivateChaser() {
  if (isSphere) {
    SphereMovement* sphere = sphereMovement.get();
    if (!sphere || sphere->activate) return;
    // Set before the routine starts, because a routine that finds the flag clear may end at once,
    // as LocateSide does.
    sphere->activate = true;
    startRoutine(sphere->ChasePlayer(ball));
  } else {
    CylinderMovement* cylinder = cylinderMovement.get();
    if (!cylinder || cylinder->activate) return;
    cylinder->activate = true;
    startRoutine(cylinder->LocateSide(ball));
  }
}

void Chaser::DeactivateChaser() {
  if (isSphere) {
    if (SphereMovement* sphere = sphereMovement.get()) sphere->activate = false;
  } else if (CylinderMovement* cylinder = cylinderMovement.get()) {
    cylinder->activate = false;
  }
}

}  // namespace game
