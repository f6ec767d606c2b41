// rotation.h -- spins an object at a fixed rate: a tick every 0.0167 s of game time
// adds the three angles to its local Euler angles, so it stands still while the game
// is paused.
//
// Invariant: every tick is a call of `rotate` scheduled by name on this component;
// `clickOn` adds one more schedule (the spin doubles), `clickOff` and disabling cancel
// them all, and only `clickOn` starts one again.
#pragma once

#include "platform/core/component.h"

namespace game {

class rotation : public gr::Component {
 public:
  float xRotation = 0.0f;  // degrees per tick
  float yRotation = 0.0f;
  float zRotation = 0.0f;

  static constexpr float kTickSeconds = 0.0167f;

  void clickOn();
  void clickOff();
  void rotate();

 protected:
  void start() override;
  void onDisable() override;
};

}  // namespace game
