// breakable_blocks_registration.cpp -- ExplodeBlock and BounceMe for scene files and calls
// by name.
#include "objects/bounce_me.h"
#include "objects/explode_block.h"
#include "objects/objects_components.h"
#include "platform/core/reflection.h"

namespace game {

// Makes the two block components known by name, with the values a scene may set. The handles of
// ExplodeBlock and BounceMe are left out because each component's start looks them up.
void registerBreakableBlocks() {
  gr::registerComponent<ExplodeBlock>("ExplodeBlock")
      .field("health", &ExplodeBlock::health)
      .field("radius", &ExplodeBlock::radius)
      .field("power", &ExplodeBlock::power)
      .field("pushUp", &ExplodeBlock::pushUp)
      .field("exploded", &ExplodeBlock::exploded)
      .method("RunExplosion", &ExplodeBlock::RunExplosion)
      .method("ExplodeEffect", &ExplodeBlock::ExplodeEffect);
  // The strength range is not a field: it is fixed by constants in BounceMe.
  gr::registerComponent<BounceMe>("BounceMe").field("pushUp", &BounceMe::pushUp);
}

}  // namespace game
