// destroyer.h -- a block that eats the stone, tele and TNT blocks that touch it, with
// a particle burst: the black consumer block (own tag "Destroyer") bursts at the eaten
// block, the purple block of death (any other own tag, "Destroyemy" in the levels) at
// the point of contact. What the block of death does to the ball is the ball's rule.
//
// Invariant: only blocks tagged "Enemy", "Neutral" or "Explode" are ever destroyed.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {
class ParticleHolder;
}

namespace game::Blocks {

class Destroyer : public gr::Component {
 public:
  gr::Handle<ParticleHolder> particleHolder;

  // Whether a block of that tag is eaten.
  static bool Eats(const std::string& tag);

 protected:
  void start() override;
  void onCollisionEnter(const gr::Collision& collision) override;
};

}  // namespace game::Blocks
