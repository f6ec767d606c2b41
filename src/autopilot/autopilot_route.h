// autopilot_route.h -- a level's route for the autopilot, and the driver that follows
// it with `--autoplay`.
//
// The driver plays as a game-pad player would: it sends stick and button events into
// the engine's event queue, so the ball sees them through the same input path as a
// player's (dead zones, locks and pauses included). Without `--autoplay` the route is
// inert data.
#pragma once

#include <string>
#include <vector>

#include "autopilot/route_step.h"
#include "platform/core/component.h"

namespace game {

// Set by the app when the run is an autoplay; the route reads it when it first runs.
struct AutopilotSwitch {
  bool enabled = false;
};

class AutopilotRoute : public gr::Component {
 public:
  std::vector<RouteStep> steps;
  bool takeGoldGem = false;  // the route passes the gold gem: answer "Yes" to the reward video

  std::size_t currentStep() const { return step_; }
  bool driving() const { return driving_; }

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void steer(gr::Vec3 direction);
  void tapJump();
  void answerRewardVideo();

  bool driving_ = false;
  std::size_t step_ = 0;
  double waitUntil_ = -1.0;
  bool jumpHeld_ = false;
  bool stepBegun_ = false;
  gr::Vec3 lastDirection_{0.0f};
  double answeredAt_ = -1.0;
};

void registerAutopilotComponents();

}  // namespace game
