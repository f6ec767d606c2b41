// on_floor.h -- sets its object on the floor under it when the level starts: the first
// solid straight below a point a little above the written height (a slab, a ramp, a
// step, a ring, a cylinder: any floor collider), plus `height`. A level writes a gem at
// the floor's height and the gem hovers where gems hover. With `rest`, the bottom of the
// object's own solids sits on the floor instead (a pillar, a hedge, a block written at
// the floor's height, never at its half height); an object that is only trigger volumes
// (a tip, a chase zone) stands its volumes' bottom there, so a volume is written by its
// footprint and height at the floor's height. With nothing below it, the object is a
// content fault of its level file.
#pragma once

#include "platform/core/component.h"

namespace game {

class OnFloor : public gr::Component {
 public:
  float height = 0.0f;  // the object's position above the floor's top
  bool rest = false;    // the bottom of its solids (or volumes), not its position, `height` above the floor

  // How far above its written height a floor may be and still count as under it.
  static constexpr float kReach = 0.3f;

 protected:
  void start() override;

 private:
  // The lowest point of its own solids (its children's too), of its trigger volumes when
  // it has no solids; `fallback` without any.
  float bottomOfSolids(float fallback) const;
};

}  // namespace game
