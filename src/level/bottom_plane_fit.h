// bottom_plane_fit.h -- sizes the level's bottom plane under its floors when the level
// starts: centred under the slabs, `depth` below the lowest, wide by `margin` on every
// side, and its volume reaching `headroom` above the highest top, so that leaving it
// downwards always means a fall out of the level.
#pragma once

#include "platform/core/component.h"

namespace game {

class BottomPlaneFit : public gr::Component {
 public:
  float depth = 7.0f;      // under the lowest slab's underside
  float margin = 60.0f;    // past the slabs on every side
  float headroom = 20.0f;  // the volume's top above the highest slab

 protected:
  void start() override;
};

}  // namespace game
