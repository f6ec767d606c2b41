// helper_mode.h -- the player's helper, on the ball: while the stored helper setting
// is on, the game runs at 0.75 speed, a guide arrow beside the ball points to the
// nearest gem still to collect (then to the goal), and a fall out of the level puts
// the ball back on the last floor it stood on instead of restarting.
//
// Invariants: with the setting off nothing here touches the game (speed 1, no arrow,
// falls restart as always). A run during which the helper was on at any moment is
// `helped` for good: it still opens the next level, but stores no time, score or
// medal (the ball and the awards screen ask). The speed goes back to 1 when the
// level ends.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/template_ref.h"

namespace gr {
class Collider;
class GameObject;
}  // namespace gr

namespace game {

class HelperMode : public gr::Component {
 public:
  gr::TemplateRef guideArrow;  // the arrow's look; made when the helper is on
  bool helped = false;         // the helper was on at some moment of this run

  static constexpr float kArrowDistance = 1.4f;  // from the ball's centre, towards the target
  static constexpr float kFloorMargin = 0.75f;   // kept from a floor's edge when put back
  static constexpr float kBallRestHeight = 0.55f;

  bool on() const { return on_; }
  // Reads the stored setting again (the options may change it during a run).
  void Refresh();
  // Where the arrow points now: the nearest gem left, else the goal; none without either.
  std::optional<gr::Vec3> ArrowTarget() const;
  // A fall out of the level: true when the helper put the ball back on its last
  // floor (the caller then does nothing more).
  bool ReturnToFloor();
  // Where ReturnToFloor puts the ball; none before it ever stood on a floor.
  std::optional<gr::Vec3> FloorReturnPoint() const;
  gr::GameObject* arrow() const { return arrow_.get(); }

  // True when the open scenes hold a run that was helped.
  static bool HelpedRun(const gr::Engine& engine);

 protected:
  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void noteFloor();
  void placeArrow();
  bool on_ = false;
  gr::Handle<gr::GameObject> arrow_;
  gr::Handle<gr::Collider> lastFloor_;
  gr::Vec3 lastStanding_{0.0f};
  bool stoodOnFloor_ = false;
};

}  // namespace game
