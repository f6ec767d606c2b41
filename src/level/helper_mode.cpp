// helper_mode.cpp -- speed, guide arrow and the way back to the last floor.
#include "level/helper_mode.h"

#include <algorithm>
#include <limits>

#include "level/ball.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/tags.h"

namespace game {

namespace {

// Each physics step casts a short ray down from the ball and remembers the floor it hit and where
// the ball was; after a fall, ReturnToFloor turns that memory into a point on the floor and sets
// the ball there at rest. Each late update aims the arrow at the target ArrowTarget picks. Both
// run only while on_ is set, and Refresh is the one place that sets it, so a changed setting has
// no effect here until Refresh is called.
constexpr float kFloorRayLength = 0.6f;  // as the jump test: the ball rests 0.5 above its floor

// A point of the floor's top at least `margin` from its edges (its centre when it is
// narrower than that).
float keptInside(float v, float lo, float hi, float margin) {
  // A floor 1 wide with margin 0.75 would give the clamp a low bound of 0.75 and a high one of
  // 0.25, which std::clamp does not allow; the centre, 0.5, is returned instead.
  if (hi - lo <= 2.0f * margin) return 0.5f * (lo + hi);
  return std::clamp(v, lo + margin, hi - margin);
}

}  // namespace

bool HelperMode::HelpedRun(const gr::Engine& engine) {
  const HelperMode* h = engine.findObjectOfType<HelperMode>();
  return h && h->helped;
}

void HelperMode::start() {
  lastStanding_ = transform().position();
  Refresh();
}

void HelperMode::Refresh() {
  on_ = helperModeOn(preferencesOf(*this));
  // Only ever raised: switching the helper off in mid-run clears on_ but leaves the run marked as
  // helped.
  helped = helped || on_;
  engine().time().speed = on_ ? ControlKeys::HELPER_SPEED : 1.0f;
  // The arrow is made once and then shown or hidden, so turning the helper off and on again does
  // not make a second one.
  if (on_ && !arrow_ && guideArrow)
    arrow_ = gr::Handle<gr::GameObject>(engine().instantiate(guideArrow, transform().position(), gr::identityQuat()));
  if (gr::GameObject* a = arrow_.get()) a->setActive(on_);
  if (on_) placeArrow();
}

void HelperMode::onDestroy() {
  // The speed belongs to the engine, not to this component, so a slowed value would otherwise stay
  // after the ball is gone.
  engine().time().speed = 1.0f;
  if (gr::GameObject* a = arrow_.get()) engine().destroy(*a);
}

std::optional<gr::Vec3> HelperMode::ArrowTarget() const {
  const gr::Vec3 from = transform().position();
  std::optional<gr::Vec3> nearest;
  float best = std::numeric_limits<float>::max();
  for (gr::GameObject* gem : engine().findGameObjectsWithTag(Tags::GEM)) {
    if (!gem->activeInHierarchy() || gem->destroyed()) continue;  // taken
    const float d = glm::length(gem->transform().position() - from);
    if (d < best) best = d, nearest = gem->transform().position();
  }
  if (nearest) return nearest;
  if (const gr::GameObject* goal = engine().findWithTag(Tags::GOAL)) return goal->transform().position();
  return std::nullopt;
}

void HelperMode::fixedUpdate() {
  if (on_) noteFloor();
}

void HelperMode::lateUpdate() {
  if (on_) placeArrow();
}

void HelperMode::noteFloor() {
  const auto hit = gr::Physics::of(engine()).raycast(transform().position(), {0.0f, -1.0f, 0.0f}, kFloorRayLength,
                                                     gr::kDefaultRaycastLayers, gr::QueryTriggers::Ignore);
  // In the air, or on something not tagged as a plane, the earlier floor and position stay, so the
  // memory is still there when the ball falls.
  if (!hit || !hit->collider || hit->collider->gameObject().tag() != Tags::PLANE) return;
  lastFloor_ = gr::Handle<gr::Collider>(hit->collider);
  lastStanding_ = transform().position();
  stoodOnFloor_ = true;
}

std::optional<gr::Vec3> HelperMode::FloorReturnPoint() const {
  if (!stoodOnFloor_) return std::nullopt;
  const gr::Collider* floor = lastFloor_.get();
  if (!floor || !floor->isActiveAndEnabled()) return lastStanding_;  // the floor broke: where the ball last was
  const gr::Bounds b = floor->bounds();
  // On a floor from x 0 to 4, a ball last seen at x 3.9 comes back at 3.25, and with the top at y
  // 2 its centre is put at 2.55.
  return gr::Vec3{keptInside(lastStanding_.x, b.min.x, b.max.x, kFloorMargin), b.max.y + kBallRestHeight,
                  keptInside(lastStanding_.z, b.min.z, b.max.z, kFloorMargin)};
}

bool HelperMode::ReturnToFloor() {
  const std::optional<gr::Vec3> back = on_ ? FloorReturnPoint() : std::nullopt;
  if (!back) return false;
  transform().setPosition(*back);
  if (auto* body = getComponent<gr::Rigidbody>()) {
    // Without this the ball would keep its falling speed and spin after the move.
    body->setVelocity(gr::Vec3{0.0f});
    body->setAngularVelocity(gr::Vec3{0.0f});
  }
  if (auto* ball = getComponent<Ball>()) ball->DetectPlanes();
  return true;
}

void HelperMode::placeArrow() {
  gr::GameObject* a = arrow_.get();
  const std::optional<gr::Vec3> target = ArrowTarget();
  if (!a) return;
  const gr::Vec3 from = transform().position();
  gr::Vec3 d = target ? *target - from : gr::Vec3{0.0f};
  d.y = 0.0f;
  // A target straight above or below leaves no horizontal direction, and normalising a zero vector
  // gives NaN; the arrow hides until there is a direction again.
  if (glm::length(d) < 1e-3f) {
    a->setActive(false);
    return;
  }
  a->setActive(true);
  d = glm::normalize(d);
  // The x and z arguments are in this order because yaw is measured from +z: a target straight
  // along +x gives 90 degrees, one along -z gives 180.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));  // +z is the arrow's forward
  a->transform().setPositionAndRotation(from + d * kArrowDistance, gr::angleAxis(yaw, {0.0f, 1.0f, 0.0f}));
}

}  // namespace game
