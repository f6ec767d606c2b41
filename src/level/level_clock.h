// level_clock.h -- the HUD's running time of this level run beside the gold time to
// beat ("00:07 · GOLD 00:10"), written into the Text on the same object every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class Text;
}  // namespace gr

namespace game {

class Timer;
class LevelClock : public gr::Component {
 public:
  bool showGoldTime = true;

 protected:
  void start() override;
  void update() override;

 private:
  gr::Handle<Timer> timer_;
  gr::Handle<gr::Text> label_;
  int shown_ = -1;
  int gold_ = 0;
};

}  // namespace game
