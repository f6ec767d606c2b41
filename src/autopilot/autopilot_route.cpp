// autopilot_route.cpp -- following a route by stick and button events.
#include "autopilot/autopilot_route.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {
constexpr const char* kRewardVideoScene = "Confirm Reward Video";

gr::Vec3 flat(gr::Vec3 v) {
  return {v.x, 0.0f, v.z};
}
}  // namespace

void AutopilotRoute::start() {
  const AutopilotSwitch* sw = engine().service<AutopilotSwitch>();
  driving_ = sw && sw->enabled && !steps.empty();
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

void AutopilotRoute::tapJump() {
  engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadButtonDown, .button = "A"});
  jumpHeld_ = true;
}

void AutopilotRoute::answerRewardVideo() {
  // Press "Yes" as a finger would: down and up on the button's centre.
  if (!engine().scenes().sceneByName(kRewardVideoScene)) return;
  if (answeredAt_ >= 0.0 && time().realtimeSinceStartup - answeredAt_ < 1.0) return;
  gr::GameObject* yes = engine().find("Yes");
  if (!yes) return;
  auto* rect = yes->getComponent<gr::RectTransform>();
  if (!rect) return;
  const gr::Vec2 c = rect->screenRect().centre();
  engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PointerDown, .id = 7, .x = c.x, .y = c.y});
  engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PointerUp, .id = 7, .x = c.x, .y = c.y});
  answeredAt_ = time().realtimeSinceStartup;
}

void AutopilotRoute::update() {
  if (!driving_) return;
  if (jumpHeld_) {  // a tap: the button goes up the frame after it went down
    engine().pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadButtonUp, .button = "A"});
    jumpHeld_ = false;
  }
  if (takeGoldGem) answerRewardVideo();
  gr::GameObject* ball = engine().findWithTag("Player");
  if (!ball || step_ >= steps.size()) {
    steer({0, 0, 0});
    return;
  }
  const RouteStep& s = steps[step_];
  if (!stepBegun_) {
    stepBegun_ = true;
    if (s.jumpEarly) tapJump();
  }
  if (waitUntil_ >= 0.0) {
    steer({0, 0, 0});
    if (time().time < waitUntil_) return;
    waitUntil_ = -1.0;
    ++step_;
    stepBegun_ = false;
    return;
  }
  const gr::Vec3 pos = ball->transform().position();
  const auto* body = ball->getComponent<gr::Rigidbody>();
  const gr::Vec3 vel = body ? flat(body->velocity()) : gr::Vec3(0.0f);
  const gr::Vec3 toTarget = flat(s.to - pos);
  const float dist = glm::length(toTarget);
  if (dist <= s.radius) {
    if (s.jump) tapJump();
    if (s.wait > 0.0f) {
      waitUntil_ = time().time + s.wait;
      return;
    }
    ++step_;
    stepBegun_ = false;
    return;
  }
  // Aim for a velocity towards the target that slows down on arrival; push against the
  // difference. The ball's push has one strength, so this is steering by direction.
  const float want = std::min(s.speed, 1.5f + 2.0f * dist);
  const gr::Vec3 error = toTarget / dist * want - vel;
  const float e = glm::length(error);
  steer(e < 0.25f ? gr::Vec3(0.0f) : error / e);
}

void registerAutopilotComponents() {
  gr::registerComponent<AutopilotRoute>("AutopilotRoute")
      .field("steps", &AutopilotRoute::steps)
      .field("takeGoldGem", &AutopilotRoute::takeGoldGem);
}

}  // namespace game

void gr::FieldCodec<game::RouteStep>::read(const nlohmann::json& j, game::RouteStep& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a route step is {\"to\": [x, y, z], ...}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathPart p(ctx, it.key());
    const std::string& k = it.key();
    if (k == "to")
      FieldCodec<Vec3>::read(it.value(), out.to, ctx);
    else if (k == "radius")
      FieldCodec<float>::read(it.value(), out.radius, ctx);
    else if (k == "jump")
      FieldCodec<bool>::read(it.value(), out.jump, ctx);
    else if (k == "jumpEarly")
      FieldCodec<bool>::read(it.value(), out.jumpEarly, ctx);
    else if (k == "wait")
      FieldCodec<float>::read(it.value(), out.wait, ctx);
    else if (k == "speed")
      FieldCodec<float>::read(it.value(), out.speed, ctx);
    else
      ctx.fail("unknown key \"" + k + "\" in a route step");
  }
  if (!j.contains("to")) ctx.fail("a route step needs \"to\"");
}
