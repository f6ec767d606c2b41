// autopilot_route.h -- a level's routes for the autopilot, and the driver that follows
// one with `--autoplay [NAME]`.
//
// A level may carry several routes, each an AutopilotRoute named by `route`: "main"
// (all gems, then the goal) and "gold" (the gold gem too). The driver plays as a game-pad
// player would: it sends stick and button events into the engine's event queue, so the
// ball sees them through the same input path as a player's (dead zones, locks and
// pauses included); it answers a tutorial tip by pressing the tip's resume button.
// Without `--autoplay` the routes are inert data.
//
// A route that stalls (no progress for kStallSeconds, a fall, a death) stops driving
// and says at which step and why in the switch's status; the run's report ends there.
#pragma once

#include <string>
#include <vector>

#include "autopilot/route_step.h"
#include "platform/core/component.h"

namespace game {

// Set by the app when the run is an autoplay; the routes read it when they first run
// and write how the driven one is doing.
struct AutopilotSwitch {
  bool enabled = false;
  std::string route = "main";  // the route to drive
  // Written by the driven route:
  bool found = false;       // a route of that name runs in the level
  int step = -1;            // the step under way
  int stalledAtStep = -1;   // the step where the route gave up, or -1
  std::string stallReason;  // "no progress at ...", "fall", "death"
};

class AutopilotRoute : public gr::Component {
 public:
  std::string route = "main";
  std::vector<RouteStep> steps;
  bool takeGoldGem = false;  // the route passes the gold gem: answer "Yes" to the reward video

  // Seconds without getting closer before a route counts as stalled.
  static constexpr double kStallSeconds = 4.0;
  // A hold ("waitFor") longer than this stalls too.
  static constexpr double kLongestHold = 15.0;

  std::size_t currentStep() const { return step_; }
  bool driving() const { return driving_; }

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void steer(gr::Vec3 direction);
  void steerTowards(gr::Vec3 target, float speed, gr::Vec3 pos, gr::Vec3 vel, bool brake);
  void tapJump();
  void answerRewardVideo();
  void answerTip();
  bool stepDone(const RouteStep& s, gr::Vec3 pos, gr::Vec3 vel);  // drives; true once arrived
  bool pushDone(const RouteStep& s, gr::GameObject& block, gr::Vec3 pos, gr::Vec3 vel);
  void nextStep();
  void stall(const std::string& why);
  bool watchProgress(float distance);  // false once stalled

  bool driving_ = false;
  AutopilotSwitch* switch_ = nullptr;
  std::size_t step_ = 0;
  double waitUntil_ = -1.0;
  bool jumpHeld_ = false;
  bool stepBegun_ = false;
  double stepStart_ = 0.0;
  float bestDistance_ = 1e9f;
  double bestAt_ = 0.0;
  gr::Vec3 lastPos_{0.0f};
  bool ballWasAlive_ = false;
  gr::Vec3 lastDirection_{0.0f};
  double answeredAt_ = -1.0;
  double tipSeenAt_ = -1.0;  // real time the open tip was first seen
};

void registerAutopilotComponents();

}  // namespace game
