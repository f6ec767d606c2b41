// ball_chaser_trigger.h -- the chase zone: a trigger volume that switches chasers on as
// they come in and off as they leave.
//
// Invariant: always-active chasers are never switched by it.
#pragma once

#include "platform/core/component.h"

namespace game {

class BallChaserTrigger : public gr::Component {
 protected:
  void onTriggerEnter(gr::Collider& other) override;
  void onTriggerExit(gr::Collider& other) override;
};

}  // namespace game
