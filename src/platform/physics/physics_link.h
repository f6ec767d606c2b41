// physics_link.h -- the id under which a collider or rigid body is known to the
// physics world. Copying a component (instantiate) gives the copy no id: it registers
// afresh when it is enabled.
#pragma once

#include <cstdint>

namespace gr {

class PhysicsLink {
 public:
  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }

  std::uint32_t id = 0;  // 0: not registered
};

}  // namespace gr
