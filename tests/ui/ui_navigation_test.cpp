// ui_navigation_test.cpp -- menus without a pointer: arrows, d-pad and stick move a
// focus among the widgets a pointer could reach; Return, Space and A click; the keys
// that did so never reach the game.
#include "platform/core/platform_event.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

const char* kImage = R"({"type": "Image", "shape": "roundedRect", "color": "#3366ff"})";

std::string button(const std::string& name, float x, float y, int value, const std::string& extra = "") {
  return rectAt(name, x, y, 300, 140,
                std::string(kImage) + R"(, {"type": "Button")" + extra +
                    R"(, "onClick": [{"target": "Probe", "method": "Value", "arg": )" + std::to_string(value) + "}]}");
}

class UiNavigationTest : public UiFixture {
 protected:
  void key(const std::string& name) {
    t.press(name);
    t.release(name);
    t.step();
  }
  // Down now, up never (a held key).
  void hold(const std::string& name) {
    t.press(name);
    t.step();
  }
  void hide(const std::string& path) {
    object(path).setActive(false);
    t.step();
  }
  void pad(const std::string& name) {
    t->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PadButtonDown, .button = name});
    t->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PadButtonUp, .button = name});
    t.step();
  }
  void stick(int axis, float value) {
    t->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PadAxis, .axis = axis, .value = value});
    t.step();
  }
  std::string focusedName() {
    Component* f = ui->navigator().focused();
    return f ? f->gameObject().name() : "(none)";
  }
};

// Top row A B C, bottom row D (locked X) E; canvas units from the bottom-left.
std::string gridScene() {
  return canvasScene(button("A", 400, 800, 1) + ", " + button("B", 960, 800, 2) + ", " + button("C", 1520, 800, 3) +
                     ", " + button("D", 400, 300, 4) + ", " + button("X", 960, 300, 9, R"(, "interactable": false)") +
                     ", " + button("E", 1520, 300, 5));
}

TEST_F(UiNavigationTest, DirectionsWalkTheGridAndTheFocusedButtonClicksOnce) {
  load(gridScene());
  struct Step {
    const char* input;
    bool isPad;
    const char* focus;
  };
  const Step steps[] = {
      {"Down", false, "A"},  // the first press only shows the focus, top-left
      {"Right", false, "B"}, {"Right", false, "C"}, {"Right", false, "C"},  // nothing further right: stays
      {"Down", false, "E"},  {"Left", false, "D"},                          // the locked button between is skipped
      {"DPadUp", true, "A"}, {"D", false, "B"},                             // WASD too
  };
  for (const Step& s : steps) {
    if (s.isPad)
      pad(s.input);
    else
      key(s.input);
    EXPECT_EQ(focusedName(), s.focus) << "after " << s.input;
  }
  EXPECT_TRUE(probe().values.empty()) << "moving clicks nothing";
  key("Return");
  EXPECT_EQ(probe().values, std::vector<float>{2.0f});
  pad("A");
  key("Space");
  EXPECT_EQ(probe().values, (std::vector<float>{2.0f, 2.0f, 2.0f}));
  // A held key repeats directions but never clicks again.
  t->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::KeyDown, .key = "Return", .repeat = true});
  t.step();
  EXPECT_EQ(probe().values.size(), 3u);
}

TEST_F(UiNavigationTest, ADirectionWithNowhereToGoIsTheGamesKey) {
  load(gridScene());
  key("Right");  // shows A
  key("Right");
  key("Right");
  ASSERT_EQ(focusedName(), "C");
  hold("Right");
  EXPECT_EQ(focusedName(), "C");
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 1.0f) << "a list beside the focus may scroll with it";
}

TEST_F(UiNavigationTest, TheStickMovesOncePerPush) {
  load(gridScene());
  stick(0, 0.9f);  // shows the focus
  EXPECT_EQ(focusedName(), "A");
  stick(0, 0.2f);
  stick(0, 0.9f);
  stick(0, 1.0f);  // still the same push
  EXPECT_EQ(focusedName(), "B");
  stick(0, 0.1f);
  stick(1, 0.8f);  // down is positive on a pad
  EXPECT_EQ(focusedName(), "D");
}

TEST_F(UiNavigationTest, OnlyWidgetsAPointerCouldReachTakeTheFocus) {
  // Behind: a menu whose buttons a dialog covers; a HUD canvas with navigation off;
  // a hidden button. The dialog's own buttons are the only ones left.
  load(R"({"objects": [
    {"name": "Probe", "components": [{"type": "Probe"}]},
    {"name": "HUD", "components": [{"type": "Canvas", "sortOrder": 20, "navigation": false}], "children": [)" +
       button("Pause", 1800, 1000, 7) + R"(]},
    {"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
       button("Play", 960, 540, 1) + ", " + button("Hidden", 100, 100, 8, R"(, "navigation": false)") + R"(]},
    {"name": "Dialog", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [)" +
       rectAt("Panel", 960, 540, 1000, 600, kImage, button("Yes", 300, 150, 2) + ", " + button("No", 700, 150, 3)) +
       "]}]}");
  for (const char* k : {"Down", "Left", "Left", "Down", "Up", "Up", "Right", "Right", "Right"}) {
    key(k);
    const std::string f = focusedName();
    EXPECT_TRUE(f == "Yes" || f == "No") << "focus on " << f << " after " << k;
  }
  key("Return");
  EXPECT_EQ(probe().values, std::vector<float>{3.0f});
  // With the dialog gone the menu's button is reachable again.
  hide("Dialog");
  key("Down");
  EXPECT_EQ(focusedName(), "Play");
}

TEST_F(UiNavigationTest, EscapeAndBClickTheTopMostBackButton) {
  const std::string back = R"(, "cancel": true)";
  load(R"({"objects": [
    {"name": "Probe", "components": [{"type": "Probe"}]},
    {"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
       button("Back", 200, 900, 1, back) + ", " + button("Play", 960, 540, 9) + R"(]},
    {"name": "Dialog", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [)" +
       button("Yes", 700, 300, 8) + ", " + button("No", 1200, 300, 2, back) + "]}]}");
  key("Escape");
  EXPECT_EQ(probe().values, std::vector<float>{2.0f}) << "the dialog lies on top";
  hide("Dialog");
  pad("B");
  EXPECT_EQ(probe().values, (std::vector<float>{2.0f, 1.0f}));
  EXPECT_EQ(focusedName(), "(none)") << "going back needs no focus";
  // With no back button left, Escape is the game's ("Fire1": the pause).
  hide("Menu");
  hold("Escape");
  EXPECT_TRUE(input->getButtonDown("Fire1"));
}

TEST_F(UiNavigationTest, KeysThatUseTheFocusNeverReachTheGame) {
  load(gridScene());
  key("Space");  // shows the focus: taken
  EXPECT_FALSE(input->getButton("Jump"));
  hold("Space");
  EXPECT_FALSE(input->getButton("Jump")) << "a click with Space is no jump";
  t.release("Space");
  t.step();
  // Without anything to focus, the same key is the game's.
  hide("Canvas");
  hold("Space");
  EXPECT_TRUE(input->getButtonDown("Jump"));
}

TEST_F(UiNavigationTest, AFocusedSliderStepsByATenthAndAPointerHidesTheFocus) {
  load(canvasScene(rectAt("Volume", 960, 540, 800, 80,
                          R"({"type": "Slider", "minValue": 0, "maxValue": 2, "value": 1,
                              "onValueChanged": [{"target": "Probe", "method": "Value"}]})") +
                   ", " + button("Back", 960, 200, 5)));
  key("Down");
  ASSERT_EQ(focusedName(), "Volume");
  key("Right");
  key("Right");
  key("Left");
  const float expected[] = {1.2f, 1.4f, 1.2f};
  ASSERT_EQ(probe().values.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(probe().values[i], expected[i], 1e-5f);
  key("Down");
  EXPECT_EQ(focusedName(), "Back");
  click(centreOf("Canvas/Volume"));
  EXPECT_EQ(focusedName(), "(none)");
}

}  // namespace
}  // namespace gr::test
