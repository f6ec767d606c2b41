// chase_push.cpp -- the chasers' push and ground probe.
#include "objects/chase_push.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {

// Sets the drag, then pushes with a force that shrinks as the body nears the desired speed. The
// drag comes first, so it is updated even when the speed guard returns early; that guard also
// keeps the division below from dividing by zero.
void chasePush(gr::Rigidbody& body, const ChaseTuning& tuning, gr::Vec3 direction, float frameTime) {
  const float length = glm::length(direction);
  body.drag = gr::lerp(tuning.maximumDrag, 0.0f, length);
  if (tuning.desiredSpeed <= 0.0f) return;
  // With desiredSpeed 10, a body at speed 4 gets f = 0.6; at speed 12 the raw -0.2 is clamped to
  // 0, so the push never turns into a brake.
  const float f = std::clamp((tuning.desiredSpeed - glm::length(body.velocity())) / tuning.desiredSpeed, 0.0f, 1.0f);
  body.addForce(direction * (f * frameTime * tuning.forceConstant), gr::ForceMode::Force);
}

bool chaserOnGround(const gr::Component& chaser) {
  const gr::Transform& t = chaser.transform();
  return gr::Physics::of(chaser.engine())
      .raycast(t.position(), gr::Vec3(0.0f, -1.0f, 0.0f), t.localScale().z, gr::kDefaultRaycastLayers)
      .has_value();
}

}  // namespace game
