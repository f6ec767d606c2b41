// random_particle_rotation.h -- gives an effect object a random turn about the chosen
// axes every time it is enabled (also when it is first created).
//
// Invariant: only the flagged axes change, each by a uniform draw in [0, 360] degrees,
// in the order x, y, z, each read back from the object before it is changed.
#pragma once

#include "platform/core/component.h"

namespace game {

class RandomParticleRotation : public gr::Component {
 public:
  bool x = false;
  bool y = false;
  bool z = false;

 protected:
  void onEnable() override;
};

}  // namespace game
