// bounce_me.h -- a block that hops upward with a random strength whenever a tagged
// object touches it.
//
// Invariant: untagged contacts never move it; every other contact pushes it once, from
// below its own centre, with a strength from 200 to 499.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class Rigidbody;
}

namespace game {

class BounceMe : public gr::Component {
 public:
  float pushUp = 1.0f;  // upward modifier of the hop
  gr::Handle<gr::Rigidbody> rb;

  static constexpr int kLeastStrength = 200;
  static constexpr int kMostStrength = 499;

  // `other` is the block's own object: the hop is centred on it.
  void Bounce(gr::GameObject& other);

 protected:
  void start() override;
  void onCollisionEnter(const gr::Collision& collision) override;
};

}  // namespace game
