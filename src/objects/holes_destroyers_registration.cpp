// holes_destroyers_registration.cpp -- Hole and Destroyer for scene files and calls by name.
#include "objects/destroyer.h"
#include "objects/hole.h"
#include "objects/objects_components.h"
#include "platform/core/reflection.h"

namespace game {

void registerHolesAndDestroyers() {
  using Blocks::Hole;
  gr::registerComponent<Hole>("Hole")
      .field("changePositionEvery", &Hole::changePositionEvery)
      .field("holeSize", &Hole::holeSize)
      .field("movementRadius", &Hole::movementRadius)
      .field("movementSpeed", &Hole::movementSpeed)
      .method("SetSizeOfHole", &Hole::SetSizeOfHole)
      .method("Move", &Hole::Move);
  gr::registerComponent<Blocks::Destroyer>("Destroyer");
}

}  // namespace game
