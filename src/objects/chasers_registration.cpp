// chasers_registration.cpp -- the chasers, their movements and the chase zone for scene
// files and calls by name.
#include "objects/ball_chaser_trigger.h"
#include "objects/chaser.h"
#include "objects/cylinder_movement.h"
#include "objects/objects_components.h"
#include "objects/sphere_movement.h"
#include "platform/core/reflection.h"

namespace game {

// Registers the chasers, both movements and the chase zone under the names by which scenes and
// calls find them. References such as Chaser's ball and isSphere are left out, since Chaser::start
// works them out.
void registerChasers() {
  gr::registerComponent<Chaser>("Chaser")
      .field("isAlwaysActive", &Chaser::isAlwaysActive)
      .method("ActivateChaser", &Chaser::ActivateChaser)
      .method("DeactivateChaser", &Chaser::DeactivateChaser);
  gr::registerComponent<SphereMovement>("SphereMovement")
      .field("desiredSpeed", &SphereMovement::desiredSpeed)
      .field("maximumDrag", &SphereMovement::maximumDrag)
      .field("forceConstant", &SphereMovement::forceConstant)
      .field("activate", &SphereMovement::activate)
      .method("LostPlayer", &SphereMovement::LostPlayer);
  // CheckHorizontal has to stay registered under this exact name: LocateSide schedules it through
  // invokeRepeating with the string.
  gr::registerComponent<CylinderMovement>("CylinderMovement")
      .field("desiredSpeed", &CylinderMovement::desiredSpeed)
      .field("maximumDrag", &CylinderMovement::maximumDrag)
      .field("forceConstant", &CylinderMovement::forceConstant)
      .field("activate", &CylinderMovement::activate)
      .field("isHorizontal", &CylinderMovement::isHorizontal)
      .method("CheckHorizontal", &CylinderMovement::CheckHorizontal);
  // The zone has nothing to set, but it still needs its name here for a scene to place one.
  gr::registerComponent<BallChaserTrigger>("BallChaserTrigger");
}

}  // namespace game
