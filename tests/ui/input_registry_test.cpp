// input_registry_test.cpp -- button-down frames, axis release and smoothing, and the
// keyboard, game pad and touch controls feeding the same names.
#include <functional>

#include "controls_scene.h"
#include "platform/core/platform_event.h"
#include "platform/input/touch_joystick.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

using K = PlatformEvent::Kind;

// Loads the on-screen controls and feeds events as the platform would. The helpers are public
// because the lambdas in the tables below stand outside the class and reach them through an
// InputTest reference.
class InputTest : public UiFixture {
 public:
  void SetUp() override { load(canvasScene(controlsGroup())); }
  void pad(K kind, const std::string& button) { t->pushEvent(PlatformEvent{.kind = kind, .button = button}); }
  void stick(int axis, float v) { t->pushEvent(PlatformEvent{.kind = K::PadAxis, .axis = axis, .value = v}); }
  // Offsets are given with y up while pixels run down, so y is negated: {60, 60} becomes 40 pixels
  // right and 40 up.
  Vec2 at(const std::string& control, Vec2 canvasOffset = {0, 0}) {
    // canvas units to pixels at 1280x720 (scale 2/3), y up
    return centreOf("Canvas/Controls/" + control) + Vec2(canvasOffset.x, -canvasOffset.y) * (720.0f / 1080.0f);
  }
};

// One way to press and let go of a named button. The name in button is what the registry answers
// to, not the key or pad button itself, and release must undo exactly what press did, with the
// same pointer id for a touch.
struct ButtonFeed {
  const char* what;
  const char* button;
  std::function<void(InputTest&)> press;
  std::function<void(InputTest&)> release;
};

const ButtonFeed kFeeds[] = {
    {"Space key", "Jump", [](InputTest& f) { f.t.press("Space"); }, [](InputTest& f) { f.t.release("Space"); }},
    {"Escape key", "Fire1", [](InputTest& f) { f.t.press("Escape"); }, [](InputTest& f) { f.t.release("Escape"); }},
    {"P key", "Fire1", [](InputTest& f) { f.t.press("P"); }, [](InputTest& f) { f.t.release("P"); }},
    {"pad A", "Jump", [](InputTest& f) { f.pad(K::PadButtonDown, "A"); },
     [](InputTest& f) { f.pad(K::PadButtonUp, "A"); }},
    {"pad Start", "Fire1", [](InputTest& f) { f.pad(K::PadButtonDown, "Start"); },
     [](InputTest& f) { f.pad(K::PadButtonUp, "Start"); }},
    {"touch jump button", "Jump",
     [](InputTest& f) {
       // The position is looked up when the lambda runs, because the table is built before a scene
       // exists.
       const Vec2 p = f.at("Jump");
       f.t.pointerDown(p.x, p.y, 7);
     },
     [](InputTest& f) {
       const Vec2 p = f.at("Jump");
       f.t.pointerUp(p.x, p.y, 7);
     }},
    {"touch pause button", "Fire1",
     [](InputTest& f) {
       const Vec2 p = f.at("Pause");
       f.t.pointerDown(p.x, p.y, 8);
     },
     [](InputTest& f) {
       const Vec2 p = f.at("Pause");
       f.t.pointerUp(p.x, p.y, 8);
     }},
};

TEST_F(InputTest, ButtonGoesDownInExactlyOneFramePerPressFromEveryFeed) {
  for (const ButtonFeed& feed : kFeeds) {
    SCOPED_TRACE(feed.what);
    // The second round shows that a release makes the button ready to go down again.
    for (int press = 0; press < 2; ++press) {
      feed.press(*this);
      int downFrames = 0, heldFrames = 0;
      for (int frame = 0; frame < 5; ++frame) {
        t.step();
        // The bools add up as 0 or 1, so the totals count frames: 1 down and 5 held.
        downFrames += input->getButtonDown(feed.button);
        heldFrames += input->getButton(feed.button);
        if (frame == 0) {
          EXPECT_TRUE(input->getButtonDown(feed.button)) << "down in the frame after the press";
        }
      }
      EXPECT_EQ(downFrames, 1);
      EXPECT_EQ(heldFrames, 5);
      feed.release(*this);
      t.step();
      EXPECT_FALSE(input->getButton(feed.button));
      EXPECT_TRUE(input->getButtonUp(feed.button));
      EXPECT_FALSE(input->getButtonDown(feed.button));
    }
  }
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillGoesDownOnce) {
  t.press("Space");
  // Both events reach the registry in one step, so looking at the final key state alone would miss
  // the jump.
  t.release("Space");
  t.step();
  EXPECT_TRUE(input->getButtonDown("Jump"));
  t.step();
  EXPECT_FALSE(input->getButtonDown("Jump"));
  EXPECT_FALSE(input->getButton("Jump"));
}

TEST_F(InputTest, PressFedDuringAFrameShowsInTheNextFrame) {
  // Feeds from components (an autopilot) arrive after the latch of their frame.
  const auto src = input->newSource();
  input->pressButton(src, "Jump");
  EXPECT_FALSE(input->getButtonDown("Jump"));
  t.step();
  EXPECT_TRUE(input->getButtonDown("Jump"));
  t.step();
  EXPECT_FALSE(input->getButtonDown("Jump"));
}

TEST_F(InputTest, TwoKeysOnOneNameDoNotReleaseEachOther) {
  t.press("P");
  t.step();
  // Escape goes down and up while P still holds Fire1. The registry has to tell the holders apart;
  // one shared flag would be cleared by Escape's release.
  t.press("Escape");
  t.release("Escape");
  t.step();
  EXPECT_TRUE(input->getButton("Fire1"));
  EXPECT_FALSE(input->getButtonDown("Fire1")) << "already held: no second down";
  t.release("P");
  t.step();
  EXPECT_FALSE(input->getButton("Fire1"));
}

TEST_F(InputTest, NamesNothingFeedsReadZeroAndNeverGoDown) {
  // A live key must not leak into the names below; those that nothing feeds answer 0 or false
  // instead of failing.
  t.press("Space");
  t.step(3);
  EXPECT_EQ(input->getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(input->getAxisRaw("Mouse X"), 0.0f);
  EXPECT_FALSE(input->getButtonDown("Fire3"));
  EXPECT_FALSE(input->getButton("Fire3"));
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, KeyboardAxisIsSmoothedButRawJumpsAndBothEndAtExactlyZero) {
  t.press("Right");
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 1.0f);
  const float first = input->getAxis("Horizontal");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 1.0f);
  t.stepSeconds(0.5);
  EXPECT_EQ(input->getAxis("Horizontal"), 1.0f);
  t.release("Right");
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  EXPECT_GT(input->getAxis("Horizontal"), 0.0f) << "falls back at the gravity rate";
  // At 60 frames a second a rate of 3/s takes off 0.05 a frame, so a fall from 1 needs 20 frames
  // and 0.4 s gives 24. The value must stop at 0 and not run on below it.
  t.stepSeconds(0.4);  // gravity 3/s: at most 1/3 s
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
  // Reversing snaps through zero first.
  t.press("A");
  t.step();
  EXPECT_LT(input->getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input->getAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, AnalogueFeedsReturnToExactlyZeroOnRelease) {
  // Game pad stick: dead zone, then straight through.
  stick(0, 0.9f);
  stick(1, -0.9f);  // stick up
  t.step();
  EXPECT_GT(input->getAxis("Horizontal"), 0.5f);
  EXPECT_GT(input->getAxis("Vertical"), 0.5f);
  // Analogue input is not smoothed, unlike the keys, so both readings agree.
  EXPECT_EQ(input->getAxis("Horizontal"), input->getAxisRaw("Horizontal"));
  stick(0, 0.1f);  // inside the dead zone
  stick(1, 0.0f);
  t.step();
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input->getAxisRaw("Vertical"), 0.0f);

  // Touch joystick: both axes exactly 0 in the frame the finger lifts.
  const Vec2 c = at("Joystick");
  t.pointerDown(c.x, c.y, 2);
  const Vec2 p = at("Joystick", {60, 60});
  t.pointerMove(p.x, p.y, 2);
  t.step();
  // The finger is 60 units out on both axes, about 85 in all and within the range of 110, so each
  // axis reads 60/110, about 0.545. The dead zone of 11 units is not subtracted.
  EXPECT_NEAR(input->getAxis("Horizontal"), 60.0f / 110.0f, 0.01f);
  EXPECT_NEAR(input->getAxisRaw("Vertical"), 60.0f / 110.0f, 0.01f);
  t.pointerUp(p.x, p.y, 2);
  t.step();
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input->getAxis("Vertical"), 0.0f);
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input->getAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, KeyboardPadAndJoystickFeedTheSameAxes) {
  struct Case {
    const char* what;
    std::function<void(InputTest&)> push;  // a full push up-right
    std::function<void(InputTest&)> stop;
  };
  const Case cases[] = {
      {"keys",
       [](InputTest& f) {
         f.t.press("D");
         f.t.press("W");
       },
       [](InputTest& f) {
         f.t.release("D");
         f.t.release("W");
       }},
      {"pad",
       [](InputTest& f) {
         f.stick(0, 1.0f);
         f.stick(1, -1.0f);
       },
       [](InputTest& f) {
         f.stick(0, 0.0f);
         f.stick(1, 0.0f);
       }},
      {"joystick",
       [](InputTest& f) {
         // 300 units on both axes is far beyond the range of 110; the capped diagonal gives about
         // 0.707 per axis, which is why the checks ask for more than 0.6 and not for 1.
         const Vec2 c = f.at("Joystick"), p = f.at("Joystick", {300, 300});
         f.t.pointerDown(c.x, c.y, 4);
         f.t.pointerMove(p.x, p.y, 4);
       },
       [](InputTest& f) {
         const Vec2 p = f.at("Joystick", {300, 300});
         f.t.pointerUp(p.x, p.y, 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.push(*this);
    // The wait is for the keys, which ramp up and fall back over time; the same half second serves
    // the other two feeds.
    t.stepSeconds(0.5);
    EXPECT_GT(input->getAxis("Horizontal"), 0.6f);
    EXPECT_GT(input->getAxis("Vertical"), 0.6f);
    EXPECT_GT(input->getAxisRaw("Horizontal"), 0.6f);
    c.stop(*this);
    t.stepSeconds(0.5);
    EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input->getAxis("Vertical"), 0.0f);
  }
}

TEST_F(InputTest, FocusLostLetsGoOfEverything) {
  t.press("Space");
  t.press("Left");
  t.step();
  // No key-up events follow, so the registry has to drop the held keys by itself. The raw axis is
  // read because the smoothed one may still be falling back.
  t->pushEvent(PlatformEvent{.kind = K::FocusLost});
  t.step();
  EXPECT_FALSE(input->getButton("Jump"));
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace gr::test
