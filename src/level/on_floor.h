// on_floor.h -- sets its object on the floor under it when the level starts: the first
// solid straight below a point a little above the written height (a slab, a ramp, a
// step, a ring, a cylinder: any floor collider), plus `height`. A level writes a gem at
// the floor's height and the gem hovers where gems hover. With nothing below it, the
// object is a content fault of its level file.
#pragma once

#include "platform/core/component.h"

namespace game {

class OnFloor : public gr::Component {
 public:
  float height = 0.0f;  // the object's position above the floor's top

  // How far above its written height a floor may be and still count as under it.
  static constexpr float kReach = 0.3f;

 protected:
  void start() override;
};

}  // namespace game
