// touch_controls_test.cpp -- the on-screen joystick and buttons: multi-touch, dead
// zone, corner alignment, and the input bridge cutting held input.
#include "controls_scene.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input_bridge.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/canvas.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

class TouchControlsTest : public UiFixture {
 protected:
  void SetUp() override { load(canvasScene(controlsGroup())); }
  static constexpr float kPx = 720.0f / 1080.0f;  // pixels per canvas unit at 1280x720
  Vec2 joystickAt(Vec2 offset) { return centreOf("Canvas/Controls/Joystick") + Vec2(offset.x, -offset.y) * kPx; }
};

TEST_F(TouchControlsTest, JoystickAndJumpWorkAtTheSameTime) {
  const Vec2 stick = joystickAt({0, 0}), right = joystickAt({110, 0});
  const Vec2 jump = centreOf("Canvas/Controls/Jump");
  t.pointerDown(stick.x, stick.y, 1);
  t.pointerMove(right.x, right.y, 1);
  t.pointerDown(jump.x, jump.y, 2);
  t.step();
  EXPECT_FLOAT_EQ(input->getAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(input->getAxisRaw("Vertical"), 0.0f);
  EXPECT_TRUE(input->getButtonDown("Jump"));
  // Lifting the jump finger leaves the joystick held, and the reverse.
  t.pointerUp(jump.x, jump.y, 2);
  t.step();
  EXPECT_FALSE(input->getButton("Jump"));
  EXPECT_FLOAT_EQ(input->getAxisRaw("Horizontal"), 1.0f);
  t.pointerUp(right.x, right.y, 1);
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, JoystickHasItsOwnDeadZoneAndRange) {
  struct Case {
    Vec2 offset;  // canvas units from the centre
    Vec2 expected;
  };
  const Case cases[] = {
      {{8, 0}, {0, 0}},        // inside the 0.1 dead zone (11 units)
      {{0, -55}, {0, -0.5f}},  // half way down
      {{330, 0}, {1, 0}},      // beyond the range: capped at 1
      {{200, 200}, {0.7071f, 0.7071f}},
  };
  for (const Case& c : cases) {
    const Vec2 start = joystickAt({0, 0}), p = joystickAt(c.offset);
    t.pointerDown(start.x, start.y, 3);
    t.pointerMove(p.x, p.y, 3);
    t.step();
    EXPECT_NEAR(input->getAxis("Horizontal"), c.expected.x, 0.01f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(input->getAxis("Vertical"), c.expected.y, 0.01f) << c.offset.x << "," << c.offset.y;
    t.pointerUp(p.x, p.y, 3);
    t.step();
  }
}

TEST_F(TouchControlsTest, AlignedRightPutsTheJoystickAtTheRightBottomCorner) {
  auto& joystick = component<TouchJoystick>("Canvas/Controls/Joystick");
  auto& jump = component<TouchButton>("Canvas/Controls/Jump");
  const ScreenRect leftRect = rectOf("Canvas/Controls/Joystick");
  const ScreenRect jumpRight = rectOf("Canvas/Controls/Jump");
  joystick.AlignRightBottom();
  jump.AlignLeftBottom();
  const ScreenRect r = rectOf("Canvas/Controls/Joystick");
  const ScreenRect j = rectOf("Canvas/Controls/Jump");
  // Mirrored: the same distances from the right and bottom edges as before from the left.
  EXPECT_NEAR(1280.0f - (r.x + r.w), leftRect.x, 0.01f);
  EXPECT_NEAR(r.y, leftRect.y, 0.01f);
  EXPECT_GT(r.x, 640.0f);
  EXPECT_GT(r.y, 360.0f);
  EXPECT_NEAR(j.x, 1280.0f - (jumpRight.x + jumpRight.w), 0.01f);
  EXPECT_EQ(joystick.corner(), ScreenCorner::RightBottom);
  // And it works there.
  const Vec2 c = r.centre(), up = c + Vec2(0, -110 * kPx);
  t.pointerDown(c.x, c.y);
  t.pointerMove(up.x, up.y);
  t.step();
  EXPECT_FLOAT_EQ(input->getAxisRaw("Vertical"), 1.0f);
  // Aligning twice to the same corner changes nothing.
  joystick.AlignRightBottom();
  EXPECT_NEAR(rectOf("Canvas/Controls/Joystick").x, r.x, 0.01f);
}

TEST_F(TouchControlsTest, StoppingTheBridgeRoutinesCutsHeldInput) {
  auto& bridge = component<TouchInputBridge>("Canvas/Controls");
  const Vec2 stick = joystickAt({0, 0}), right = joystickAt({110, 0});
  const Vec2 jump = centreOf("Canvas/Controls/Jump");
  t.pointerDown(stick.x, stick.y, 1);
  t.pointerMove(right.x, right.y, 1);
  t.pointerDown(jump.x, jump.y, 2);
  t.step();
  ASSERT_EQ(bridge.heldCount(), 2u);
  ASSERT_TRUE(input->getButton("Jump"));

  bridge.stopAllRoutines();  // what a tutorial pop-up does
  t.step();                  // the controls let go in this frame's late phase; the next frame reads it
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(input->getButton("Jump"));
  // The same fingers, still down, feed nothing more.
  t.pointerMove(stick.x + 5, stick.y, 1);
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  // A new press works again.
  t.pointerUp(stick.x, stick.y, 1);
  t.pointerUp(jump.x, jump.y, 2);
  t.pointerDown(jump.x, jump.y, 5);
  t.step();
  EXPECT_TRUE(input->getButtonDown("Jump"));
}

TEST_F(TouchControlsTest, FadedOutGroupThatBlocksNothingLetsTouchesThrough) {
  auto& group = component<CanvasGroup>("Canvas/Controls");
  group.alpha = 0.0f;
  group.blocksRaycasts = false;
  const Vec2 jump = centreOf("Canvas/Controls/Jump");
  t.pointerDown(jump.x, jump.y, 2);
  t.step();
  EXPECT_FALSE(input->getButton("Jump"));
  EXPECT_FALSE(ui->pointerClaimed(2));
}

}  // namespace
}  // namespace gr::test
