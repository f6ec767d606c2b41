// across_ring.h -- lays its object across a ring's lane, like a wall or a gate: standing
// on the ring's top at a compass bearing from its centre, turned to run from edge to edge
// and `overhang` past each, `thickness` thick and `height` tall.
//
// `bearing` is in degrees seen from above: 0 towards +z (up the screen), 90 towards +x.
// The object's own transform is set when it wakes (its scale is its box's size); a ring
// name that is not a root object with a Ring is a content fault naming the file and object.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class AcrossRing : public gr::Component {
 public:
  std::string ring;        // a root object of the level with a Ring
  float bearing = 0.0f;    // where on the ring, degrees clockwise from +z seen from above
  float thickness = 0.8f;  // along the lane
  float height = 2.0f;
  float overhang = 0.3f;  // how far past each edge of the lane it reaches

 protected:
  void awake() override;
};

}  // namespace game
