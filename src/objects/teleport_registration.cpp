// teleport_registration.cpp -- Teleport for scene files.
#include "objects/objects_components.h"
#include "objects/teleport.h"
#include "platform/core/reflection.h"

namespace game {

void registerTeleports() {
  gr::registerComponent<Teleport>("Teleport").field("teleTo", &Teleport::teleTo);
}

}  // namespace game
