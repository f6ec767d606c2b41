// The replay bar: its buttons and keys pause, choose the speed, restart and go back, and
// what it draws is what a tap hits, on 16:9 and 20:9 screens alike.
#include "replay_controls.h"

#include <gtest/gtest.h>

namespace gr::app {
namespace {

// Builds pointer and key events by hand and feeds them to ReplayControls without a window. Tap
// positions come from the centres of the rectangles that layout() returns, so drawing geometry and
// hit testing are checked against each other. The first test covers geometry on several screens;
// the second sends events through control() and reads back the speed, pause, restart and quit
// state.
PlatformEvent tapAt(Vec2 p) {
  return PlatformEvent{.kind = PlatformEvent::Kind::PointerDown, .id = 0, .x = p.x, .y = p.y};
}
PlatformEvent keyDown(const char* key) {
  return PlatformEvent{.kind = PlatformEvent::Kind::KeyDown, .key = key};
}
Vec2 centre(const Rect& r) {
  return Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

TEST(ReplayControls, ButtonsFitTheScreenAndAreLargeEnoughToTouch) {
  // The last figure is pixel height over physical height: 720 pixels on 81 mm is about 8.9 pixels
  // per mm.
  const struct {
    float w, h, pixelsPerMm;
  } screens[] = {{1280, 720, 720 / 81.0f}, {2400, 1080, 1080 / 68.0f}, {720, 720, 720 / 110.0f}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)));
    const auto l = ReplayControls::layout(s.w, s.h);
    EXPECT_GE(l.bar.x, 0.0f);
    EXPECT_LE(l.bar.x + l.bar.w, s.w);
    EXPECT_LE(l.bar.y + l.bar.h, s.h);
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
      // The index is cast to Part, so parts must stay in the enum's order.
      EXPECT_EQ(ReplayControls::hit(l, centre(l.parts[i])), static_cast<ReplayControls::Part>(i));
      if (i + 1 < l.parts.size()) {
        EXPECT_LT(l.parts[i].x + l.parts[i].w, l.parts[i + 1].x) << "parts overlap";
      }
    }
    // 1280x720 just qualifies (720 * 16 / 9 = 1280); the square screen does not. On 2400x1080, 8.5
    // mm comes to 135 pixels.
    if (s.w >= s.h * 16 / 9) {
      EXPECT_GE(l.parts[0].h / s.pixelsPerMm, 8.5f) << "a button's height in mm";
    }
  }
}

TEST(ReplayControls, TapsAndKeysDoWhatTheyShow) {
  // control() must get the same size as layout(), or the taps would miss their parts.
  const float w = 2400, h = 1080;
  const auto l = ReplayControls::layout(w, h);
  using P = ReplayControls::Part;
  auto at = [&](P p) { return tapAt(centre(l.parts[static_cast<std::size_t>(p)])); };
  ReplayControls c;
  EXPECT_EQ(c.speed(), 1.0);
  const struct {
    std::vector<PlatformEvent> events;
    double speed;
    bool paused;
  } steps[] = {
      {{at(P::Speed3)}, 4.0, false},          {{at(P::Speed0)}, 0.5, false}, {{at(P::Pause)}, 0.5, true},
      {{keyDown("Space")}, 0.5, false},       {{keyDown("3")}, 2.0, false},  {{keyDown("P")}, 2.0, true},
      {{tapAt(Vec2(1.0f, 1.0f))}, 2.0, true},  // a tap off the bar does nothing
  };
  // One object runs through all the steps, so each row also checks what the previous one left:
  // Space resumes at 0.5, and P pauses without losing 2.0. Key 3 gives 2.0 while part Speed3 gives
  // 4.0.
  for (const auto& s : steps) {
    c.control(s.events, w, h);
    EXPECT_EQ(c.speed(), s.speed);
    EXPECT_EQ(c.paused(), s.paused);
  }
  EXPECT_FALSE(c.takeRestart());
  c.control({at(P::Restart)}, w, h);
  EXPECT_TRUE(c.takeRestart());
  EXPECT_FALSE(c.takeRestart()) << "a restart is asked once";
  c.control({keyDown("R")}, w, h);
  EXPECT_TRUE(c.takeRestart());
  EXPECT_FALSE(c.quit());
  c.control({at(P::Back)}, w, h);
  EXPECT_TRUE(c.quit());
  // A new object is needed because c already reports quit after the Back tap.
  ReplayControls byKey;
  byKey.control({keyDown("Escape")}, w, h);
  EXPECT_TRUE(byKey.quit());
}

}  // namespace
}  // namespace gr::app
