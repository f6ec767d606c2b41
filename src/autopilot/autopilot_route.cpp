// autopilot_route.cpp -- following a route by stick and button events.
#include "autopilot/autopilot_route.h"

#include <cmath>

#include "level/ball.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {
constexpr const char* kRewardVideoScene = "Confirm Reward Video";
constexpr const char* kTipScene = "Tutorial Tips Menu";
constexpr const char* kTipResume = "Tip Screen/Card/Resume";
constexpr double kTipReadSeconds = 0.8;  // real time: the card has popped up by then

// Presses a button as a finger would: down and up on its centre.
bool tap(gr::Engine& engine, const char* path) {
  gr::GameObject* button = engine.find(path);
  auto* rect = button ? button->getComponent<gr::RectTransform>() : nullptr;
  if (!rect) return false;
  const gr::Vec2 c = rect->screenRect().centre();
  engine.pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PointerDown, .id = 7, .x = c.x, .y = c.y});
  engine.pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PointerUp, .id = 7, .x = c.x, .y = c.y});
  return true;
}
constexpr float kCarriedAway = 2.5f;    // a jump this long in one frame is a teleport
constexpr float kPushStandOff = 1.3f;   // how far behind a block's centre to line up
constexpr float kProgressStep = 0.25f;  // getting this much closer counts as progress

gr::Vec3 flat(gr::Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// The objects a route names are roots of the level's scene, so a pooled effect that
// shares the name ("Gem 1" of the particle pool) never stands in for a taken gem.
gr::GameObject* present(gr::Engine& e, const std::string& name) {
  for (gr::Scene* s : e.scenes().openScenes())
    for (const auto& r : s->roots())
      if (r->name() == name && r->activeInHierarchy() && !r->destroyed()) return r.get();
  return nullptr;
}
}  // namespace

void AutopilotRoute::start() {
  switch_ = engine().service<AutopilotSwitch>();
  driving_ = switch_ && switch_->enabled && switch_->route == route && switch_->stalledAtStep < 0 && !steps.empty();
  if (!driving_) return;
  switch_->found = true;
  switch_->step = 0;
  if (route == "gold") takeGoldGem = true;
}

void AutopilotRoute::onDisable() {
  if (driving_) steer({0, 0, 0});
}

void AutopilotRoute::steer(gr::Vec3 direction) {
  if (glm::length(direction - lastDirection_) < 1e-4f) return;
  lastDirection_ = direction;
  // A game pad's left stick: x to the right, y downwards on the screen (-z in the world).
  engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadAxis, .axis = 0, .value = direction.x});
  engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadAxis, .axis = 1, .value = -direction.z});
}

// Aim for a velocity towards the target that slows down on arrival; push against the
// difference. The ball's push has one strength, so this is steering by direction.
void AutopilotRoute::steerTowards(gr::Vec3 target, float speed, gr::Vec3 pos, gr::Vec3 vel, bool brake) {
  const gr::Vec3 toTarget = flat(target - pos);
  const float dist = glm::length(toTarget);
  if (dist < 1e-4f) return steer({0, 0, 0});
  const float want = brake ? std::min(speed, 1.5f + 2.0f * dist) : speed;
  const gr::Vec3 error = toTarget / dist * want - vel;
  const float e = glm::length(error);
  steer(e < 0.25f ? gr::Vec3(0.0f) : error / e);
}

void AutopilotRoute::tapJump() {
  engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadButtonDown, .button = "A"});
  jumpHeld_ = true;
}

void AutopilotRoute::answerRewardVideo() {
  if (!engine().scenes().sceneByName(kRewardVideoScene)) return;
  if (answeredAt_ >= 0.0 && time().realtimeSinceStartup - answeredAt_ < 1.0) return;
  if (tap(engine(), "Yes")) answeredAt_ = time().realtimeSinceStartup;
}

void AutopilotRoute::answerTip() {
  // Read the tip for a moment, then press its resume button.
  if (!engine().scenes().sceneByName(kTipScene)) {
    tipSeenAt_ = -1.0;
    return;
  }
  const double now = time().realtimeSinceStartup;
  if (tipSeenAt_ < 0.0) tipSeenAt_ = now;
  if (now - tipSeenAt_ < kTipReadSeconds) return;
  if (tap(engine(), kTipResume)) tipSeenAt_ = now;  // pressed; look again a moment later
}

void AutopilotRoute::nextStep() {
  ++step_;
  stepBegun_ = false;
  waitUntil_ = -1.0;
  if (switch_) switch_->step = static_cast<int>(step_);
}

void AutopilotRoute::stall(const std::string& why) {
  steer({0, 0, 0});
  driving_ = false;
  if (!switch_) return;
  switch_->stalledAtStep = static_cast<int>(step_);
  switch_->stallReason = why;
}

bool AutopilotRoute::watchProgress(float distance) {
  if (distance < bestDistance_ - kProgressStep) {
    bestDistance_ = distance;
    bestAt_ = time().time;
  }
  if (time().time - bestAt_ < kStallSeconds) return true;
  stall("no progress at step " + std::to_string(step_ + 1) + " (" + steps[step_].describe() + ")");
  return false;
}

bool AutopilotRoute::pushDone(const RouteStep& s, gr::GameObject& block, gr::Vec3 pos, gr::Vec3 vel) {
  const gr::Vec3 b = block.transform().position();
  const gr::Vec3 toGoal = flat(s.to - b);
  const float left = glm::length(toGoal);
  if (left <= s.radius) return true;
  if (!watchProgress(left)) return false;
  const gr::Vec3 dir = toGoal / left;
  const gr::Vec3 behind = b - dir * kPushStandOff;
  const bool lined = glm::length(flat(pos - behind)) < 0.5f || glm::dot(flat(pos - b), dir) < -0.6f;
  if (lined && glm::length(flat(pos - b) - glm::dot(flat(pos - b), dir) * dir) < 0.45f)
    steerTowards(s.to, s.speed, pos, vel, true);  // behind it and on its line: roll it along
  else
    steerTowards(behind, s.speed, pos, vel, true);
  return false;
}

bool AutopilotRoute::stepDone(const RouteStep& s, gr::Vec3 pos, gr::Vec3 vel) {
  if (!s.push.empty()) {
    gr::GameObject* block = present(engine(), s.push);
    return !block || pushDone(s, *block, pos, vel);
  }
  if (!s.waitFor.empty()) {
    steer({0, 0, 0});
    if (!present(engine(), s.waitFor)) return true;
    if (time().time - stepStart_ > kLongestHold) stall("still waiting for " + s.waitFor);
    return false;
  }
  if (s.holdsStill()) return true;
  if (!s.through.empty()) {
    gr::GameObject* gate = present(engine(), s.through);
    if (!gate || glm::length(flat(pos - lastPos_)) > kCarriedAway) return true;
    if (!watchProgress(glm::length(flat(gate->transform().position() - pos)))) return false;
    steerTowards(gate->transform().position(), s.speed, pos, vel, false);
    return false;
  }
  gr::Vec3 target = s.to;
  if (!s.target.empty()) {
    gr::GameObject* o = present(engine(), s.target);
    if (!o) return true;  // taken already
    target = o->transform().position();
  }
  const float dist = glm::length(flat(target - pos));
  if (dist <= s.radius) return true;
  if (!watchProgress(dist)) return false;
  steerTowards(target, s.speed, pos, vel, !s.keepSpeed);
  return false;
}

void AutopilotRoute::update() {
  if (!driving_) return;
  if (jumpHeld_) {  // a tap: the button goes up the frame after it went down
    engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadButtonUp, .button = "A"});
    jumpHeld_ = false;
  }
  if (takeGoldGem) answerRewardVideo();
  answerTip();
  gr::GameObject* ballObject = engine().findWithTag("Player");
  if (!ballObject || step_ >= steps.size()) {
    steer({0, 0, 0});
    return;
  }
  if (const Ball* ball = ballObject->getComponent<Ball>()) {
    if (ballWasAlive_ && !ball->isAlive && !ball->win) return stall(time().timeScale == 0.0f ? "death" : "fall");
    ballWasAlive_ = ball->isAlive;
  }
  const gr::Vec3 pos = ballObject->transform().position();
  const RouteStep& s = steps[step_];
  if (!stepBegun_) {
    stepBegun_ = true;
    stepStart_ = time().time;
    bestDistance_ = 1e9f;
    bestAt_ = time().time;
    lastPos_ = pos;
    if (s.jumpEarly) tapJump();
  }
  if (waitUntil_ >= 0.0) {
    steer({0, 0, 0});
    if (time().time >= waitUntil_) nextStep();
    return;
  }
  const auto* body = ballObject->getComponent<gr::Rigidbody>();
  const gr::Vec3 vel = body ? flat(body->velocity()) : gr::Vec3(0.0f);
  const bool done = stepDone(s, pos, vel);
  lastPos_ = pos;
  if (!done || !driving_) return;
  if (s.jump) tapJump();
  if (s.wait > 0.0f) {
    waitUntil_ = time().time + s.wait;
    steer({0, 0, 0});
    return;
  }
  nextStep();
}

void registerAutopilotComponents() {
  gr::registerComponent<AutopilotRoute>("AutopilotRoute")
      .field("route", &AutopilotRoute::route)
      .field("steps", &AutopilotRoute::steps)
      .field("takeGoldGem", &AutopilotRoute::takeGoldGem);
}

}  // namespace game
