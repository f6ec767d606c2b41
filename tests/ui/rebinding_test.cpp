// rebinding_test.cpp -- the bindings table (swaps, text form, capture), the registry
// and the key focus following a rebind at once, and the floating joystick.
#include "controls_scene.h"
#include "platform/core/action_bindings.h"
#include "platform/core/platform_event.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/button.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

using B = ActionBindings;
using K = PlatformEvent::Kind;

// The result of indexOf is dereferenced unchecked, so id must be one the table holds; the callers
// here pass the B constants.
std::size_t at(const ActionBindings& table, const char* id) {
  return *table.indexOf(id);
}

// slot is 0 or 1 for the keys, or kPadSlot. When swapped is false the last three fields are
// fillers that the test does not read.
struct BindCase {
  const char* what;
  const char* action;
  int slot;
  const char* input;
  // Expected afterwards: the bound action's slot, and the other slot that held the input.
  bool swapped;
  const char* otherAction;
  int otherSlot;
  const char* otherNow;
};

// The rows rest on the default bindings. In the first, Jump holds Space and kRollUp holds Up;
// binding Up to Jump hands Space to the slot that lost Up. In the second, Jump's slot 1 is empty,
// so the other slot receives an empty string, which still counts as a swap.
const BindCase kBinds[] = {
    {"a key of another play action swaps", B::kJump, 0, "Up", true, B::kRollUp, 0, "Space"},
    {"into an empty slot: the other slot empties", B::kJump, 1, "W", true, B::kRollUp, 1, ""},
    {"a menu key is no conflict for play", B::kJump, 0, "Return", false, nullptr, 0, nullptr},
    {"a pad button of another action swaps", B::kPause, ActionBinding::kPadSlot, "A", true, B::kJump,
     ActionBinding::kPadSlot, "Start"},
    {"within one action the two key slots swap", B::kPause, 0, "P", true, B::kPause, 1, "Escape"},
    {"a key never seen before just binds", B::kRollLeft, 1, "J", false, nullptr, 0, nullptr},
};

TEST(ActionBindingsTest, BindingTakesTheInputAndSwapsWhatItTookFrom) {
  for (const BindCase& c : kBinds) {
    SCOPED_TRACE(c.what);
    ActionBindings table;
    // This must be a copy taken before bind, since it is compared later with what the other slot
    // received.
    const std::string before = table.action(at(table, c.action)).slots[static_cast<std::size_t>(c.slot)];
    const ActionBindings::Swap swap = table.bind(at(table, c.action), c.slot, c.input);
    EXPECT_EQ(table.action(at(table, c.action)).slots[static_cast<std::size_t>(c.slot)], c.input);
    ASSERT_EQ(swap.swapped, c.swapped);
    if (c.swapped) {
      EXPECT_EQ(table.action(swap.otherAction).id, c.otherAction);
      EXPECT_EQ(swap.otherSlot, c.otherSlot);
      EXPECT_EQ(swap.otherNow, c.otherNow);
      EXPECT_EQ(table.action(swap.otherAction).slots[static_cast<std::size_t>(swap.otherSlot)], before);
    }
    // Within each group and device, an input drives one action at most.
    for (const ActionBinding& a : table.actions())
      for (int s = 0; s < ActionBinding::kSlots; ++s) {
        const std::string& input = a.slots[static_cast<std::size_t>(s)];
        if (input.empty()) continue;
        int holders = 0;
        // Counts actions, not slots, and a counts itself, so 1 means that no other action in its
        // group holds the input on that device. Return may serve play and menu at once because the
        // groups differ.
        for (const ActionBinding& b : table.actions())
          holders += b.group == a.group && b.holds(ActionBinding::deviceOf(s), input);
        EXPECT_EQ(holders, 1) << a.id << " " << input;
      }
  }
}

TEST(ActionBindingsTest, TextFormRoundTripsAndRefusesOtherShapes) {
  ActionBindings table;
  table.bind(at(table, B::kJump), 1, "J");
  table.bind(at(table, B::kJump), ActionBinding::kPadSlot, "");
  const std::string text = table.encode(at(table, B::kJump));
  // The form is the two key slots with a comma between them, then a bar and the pad slot; binding
  // an empty string cleared the pad slot, so nothing follows the bar.
  EXPECT_EQ(text, "Space,J|");
  ActionBindings other;
  ASSERT_TRUE(other.decode(at(other, B::kJump), text));
  // Both tables began at the defaults and J was free, so decoding the one action has to make them
  // wholly equal.
  EXPECT_TRUE(other == table);
  // The shapes refused are a missing bar, a missing comma, a third key and a second bar.
  for (const char* bad : {"", "Space", "Space,J", "Space|A", "a,b,c|A", "a,b|c|d"}) {
    SCOPED_TRACE(bad);
    ActionBindings fresh;
    EXPECT_FALSE(fresh.decode(at(fresh, B::kJump), bad));
    EXPECT_TRUE(fresh == ActionBindings::defaults()) << "a refused text changes nothing";
  }
}

TEST(ActionBindingsTest, ACaptureTakesOneFreshKeyOrPadButtonOnly) {
  ActionBindings table;
  const PlatformEvent space{.kind = K::KeyDown, .key = "Space"};
  EXPECT_FALSE(table.offer(space)) << "nothing is taken without a capture";
  table.beginCapture();
  EXPECT_FALSE(table.offer(PlatformEvent{.kind = K::PointerDown}));
  // A true result means the event was swallowed, not that it was captured: a repeat and the comma
  // are both kept from others while the capture goes on waiting.
  EXPECT_TRUE(table.offer(PlatformEvent{.kind = K::KeyDown, .key = "Space", .repeat = true}));
  EXPECT_TRUE(table.offer(PlatformEvent{.kind = K::KeyDown, .key = ","})) << "the text form's separator waits on";
  EXPECT_TRUE(table.capturing());
  EXPECT_TRUE(table.offer(PlatformEvent{.kind = K::PadButtonDown, .button = "X"}));
  EXPECT_FALSE(table.capturing());
  EXPECT_FALSE(table.offer(space)) << "the capture is over";
  const auto c = table.takeCaptured();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->device, BindingDevice::Pad);
  EXPECT_EQ(c->input, "X");
  EXPECT_FALSE(table.takeCaptured()) << "taken once";
}

class RebindingTest : public UiFixture {
 public:
  // This is the running app's own table, so a change reaches the registry and the key focus
  // without loading the scene again.
  ActionBindings& table() { return t->bindings(); }
  // Press and release are both queued before the single step, so a button fed by the key still
  // reads as down when tap returns.
  void tap(const char* key) {
    t.press(key);
    t.release(key);
    t.step();
  }
};

TEST_F(RebindingTest, ARemappedKeyDrivesItsActionAndTheOldKeyNoLongerDoes) {
  load(canvasScene(""));
  table().bind(at(table(), B::kJump), 0, "J");
  table().bind(at(table(), B::kRollRight), 0, "L");
  tap("Space");
  EXPECT_FALSE(input->getButtonDown("Jump"));
  tap("J");
  EXPECT_TRUE(input->getButtonDown("Jump"));
  t.press("Right");
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  t.release("Right");
  t.press("L");
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 1.0f);
  // Rebinding the held key away lets go of what it drove, in the next frame.
  table().bind(at(table(), B::kRollRight), 0, "Right");
  // L has had no release yet; the change of binding alone must bring the axis to 0.
  t.step();
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  table().resetToDefaults();
  tap("Space");
  EXPECT_TRUE(input->getButtonDown("Jump")) << "defaults restored";
}

TEST_F(RebindingTest, KeyFocusFollowsTheRebindMenuActions) {
  load(canvasScene(
      rectAt("Button", 400, 400, 200, 100,
             R"({"type": "Image"}, {"type": "Button", "onClick": [{"target": "Probe", "method": "Hit"}]})")));
  table().bind(at(table(), B::kMenuConfirm), 0, "K");
  tap("Down");  // shows the focus
  tap("Return");
  EXPECT_EQ(probe().hits, 0);
  tap("K");
  EXPECT_EQ(probe().hits, 1);
}

TEST_F(RebindingTest, ACaptureSeesTheKeyBeforeTheFocusAndTheGame) {
  load(canvasScene(
      rectAt("Button", 400, 400, 200, 100,
             R"({"type": "Image"}, {"type": "Button", "onClick": [{"target": "Probe", "method": "Hit"}]})")));
  // The button needs the focus first, or a missing click would prove nothing about the capture.
  tap("Down");
  table().beginCapture();
  tap("Space");
  EXPECT_EQ(probe().hits, 0) << "not a click";
  EXPECT_FALSE(input->getButtonDown("Jump")) << "not a jump";
  EXPECT_EQ(table().takeCaptured()->input, "Space");
}

class FloatingJoystickTest : public UiFixture {
 public:
  void SetUp() override { load(canvasScene(controlsGroup())); }
  TouchJoystick& joystick() { return component<TouchJoystick>("Canvas/Controls/Joystick"); }
  // Canvas units to pixels at 1280x720 (scale 2/3), screen y down.
  static Vec2 px(Vec2 canvasOffset) { return Vec2(canvasOffset.x, -canvasOffset.y) * (720.0f / 1080.0f); }
};

TEST_F(FloatingJoystickTest, ItCentresWhereTheFingerLandsAndMeasuresItsDeadZoneFromThere) {
  joystick().floating = true;
  const Vec2 landing{320.0f, 420.0f};  // left half, well away from the joystick's own place
  // A fixed joystick would not be hit at this point, so the assertion makes sure that floating is
  // what catches the touch below.
  ASSERT_FALSE(rectOf("Canvas/Controls/Joystick").contains(landing));
  t.pointerDown(landing.x, landing.y, 3);
  t.step();
  EXPECT_TRUE(joystick().touchHeld());
  EXPECT_EQ(joystick().baseCentre(), landing);
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f) << "no value where the finger lands";
  // 5.5 units is inside the dead zone of 0.1 x 110 = 11 units.
  const Vec2 small = landing + px({0.05f * 110.0f, 0.0f});
  t.pointerMove(small.x, small.y, 3);
  t.step();
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f) << "inside the dead zone around the landing point";
  // 55 of 110 units upwards gives 0.5; px turns that into about 36.7 pixels up the screen.
  const Vec2 half = landing + px({0.0f, 0.5f * 110.0f});
  t.pointerMove(half.x, half.y, 3);
  t.step();
  EXPECT_NEAR(input->getAxis("Vertical"), 0.5f, 1e-3f);
  EXPECT_EQ(input->getAxis("Horizontal"), 0.0f);
  t.pointerUp(half.x, half.y, 3);
  t.step();
  EXPECT_EQ(input->getAxis("Vertical"), 0.0f);
  EXPECT_EQ(joystick().baseCentre(), rectOf("Canvas/Controls/Joystick").centre()) << "back at its place";
}

TEST_F(FloatingJoystickTest, ItCatchesOnlyItsOwnHalfBelowTheTopButtons) {
  joystick().floating = true;
  struct Press {
    const char* what;
    Vec2 at;
    bool joystickHeld;
  };
  const Press presses[] = {
      {"lower left", {200.0f, 650.0f}, true},
      {"middle left", {500.0f, 300.0f}, true},
      {"right half", {900.0f, 400.0f}, false},
      {"top of its half", {300.0f, 60.0f}, false},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    t.pointerDown(p.at.x, p.at.y, 4);
    t.step();
    EXPECT_EQ(joystick().touchHeld(), p.joystickHeld);
    t.pointerUp(p.at.x, p.at.y, 4);
    t.step();
  }
  // The point refused above as the right half is tried again after the move, and must now be
  // caught.
  joystick().AlignRightBottom();
  t.pointerDown(900.0f, 400.0f, 5);
  t.step();
  EXPECT_TRUE(joystick().touchHeld()) << "on the right, its half is the right one";
  t.pointerUp(900.0f, 400.0f, 5);
  t.step();
}

TEST_F(FloatingJoystickTest, SensitivityAndSizeSetTheTravelForAFullValue) {
  struct Case {
    float sensitivity, size, offset, expected;
  };
  // travel = 110 x size / sensitivity canvas units
  const Case cases[] = {{1.0f, 1.0f, 55.0f, 0.5f}, {2.0f, 1.0f, 55.0f, 1.0f}, {1.0f, 1.25f, 68.75f, 0.5f}};
  for (const Case& c : cases) {
    // Sensitivity 2 shortens the travel to 55 units, so an offset of 55 is a full 1; size 1.25
    // lengthens it to 137.5, so 68.75 gives 0.5. Both are set before the centre is read and the
    // finger goes down.
    joystick().sensitivity = c.sensitivity;
    joystick().setSizeScale(c.size);
    const Vec2 centre = centreOf("Canvas/Controls/Joystick");
    const Vec2 p = centre + px({c.offset, 0.0f});
    t.pointerDown(centre.x, centre.y, 6);
    t.pointerMove(p.x, p.y, 6);
    t.step();
    EXPECT_NEAR(input->getAxis("Horizontal"), c.expected, 1e-3f) << c.sensitivity << " " << c.size;
    t.pointerUp(p.x, p.y, 6);
    t.step();
  }
  // The last case left the size at 1.25: 340 x 1.25 x 2/3 is about 283.3 pixels, so the size
  // scales the rectangle as well as the travel.
  EXPECT_NEAR(rectOf("Canvas/Controls/Joystick").w, 340.0f * 1.25f * (720.0f / 1080.0f), 0.5f);
}

}  // namespace
}  // namespace gr::test
