// replay_controls.h -- the controls of a replay watched in a window: pause, speed
// (0.5x/1x/2x/4x), restart and back, as a bar of buttons drawn over the level and as keys
// (Space or P pauses, 1-4 choose the speed, R restarts, Escape goes back).
//
// Invariant: the bar reads only live input, which never reaches the replayed game, and
// lays itself out from the screen size alone, so what is drawn and what is hit-tested
// are the same rectangles. Its buttons are about 9 mm tall on a 6.5-inch phone.
#pragma once

#include <array>
#include <vector>

#include "platform/core/platform_event.h"
#include "platform/render/canvas2d.h"

namespace gr::app {

class ReplayControls {
 public:
  static constexpr std::array<double, 4> kSpeeds{0.5, 1.0, 2.0, 4.0};

  double speed() const { return kSpeeds[speedIndex_]; }
  bool paused() const { return paused_; }
  bool quit() const { return quit_; }
  // Taken: a restart is asked once.
  bool takeRestart();
  void setSpeed(double speed);

  // Applies the live events of the last frames (pointer positions in drawable pixels).
  void control(const std::vector<PlatformEvent>& events, float width, float height);
  void draw(Canvas2D& canvas, float width, float height, bool finished) const;

  enum class Part { Pause, Speed0, Speed1, Speed2, Speed3, Restart, Back, None };
  struct Layout {
    Rect bar;
    std::array<Rect, 7> parts;  // by Part
  };
  static Layout layout(float width, float height);
  static Part hit(const Layout& l, Vec2 p);

 private:
  void press(Part part);
  void key(const std::string& name);
  std::size_t speedIndex_ = 1;
  bool paused_ = false;
  bool restart_ = false;
  bool quit_ = false;
};

}  // namespace gr::app
