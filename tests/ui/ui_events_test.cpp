// ui_events_test.cpp -- pointer routing: the top-most widget only, handlers called
// once by name, non-clickable buttons, canvas groups, sliders reporting values.
#include "controls_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

// Drives pointer input through a loaded scene and checks which widget reacts. Each scene is built
// as JSON text, loaded and stepped once; presses are then aimed at laid-out screen positions, and
// the Probe object records the handler calls that result. Hit and Value leave separate traces in
// the probe, so a test can tell which of two widgets was called.
const char* kHit = R"({"type": "Button", "onClick": [{"target": "Probe", "method": "Hit"}]})";
const char* kImage = R"({"type": "Image", "shape": "roundedRect", "color": "#3366ff"})";

// A non-empty extra replaces the whole Button component, handler included; it is not merged with
// kHit. Passing only an additional property would therefore leave the object without a button.
std::string button(const std::string& name, float x, float y, const std::string& extra = "") {
  return rectAt(name, x, y, 400, 160, std::string(kImage) + ", " + (extra.empty() ? kHit : extra));
}

class UiEventsTest : public UiFixture {};

TEST_F(UiEventsTest, ClickReachesOnlyTheTopMostButtonAndCallsItsHandlerOnce) {
  // "Top" is drawn after "Bottom" and overlaps it by half.
  load(canvasScene(button("Bottom", 800, 500,
                          R"({"type": "Button", "onClick": [{"target": "Probe", "method": "Value", "arg": 1}]})") +
                   ", " + button("Top", 1000, 500)));
  const ScreenRect top = rectOf("Canvas/Top"), bottom = rectOf("Canvas/Bottom");
  // Halfway between Top's left edge and Bottom's right edge. In canvas units Top spans 800 to 1200
  // and Bottom 600 to 1000, so the point is at 900, or 600 pixels at the 2/3 scale of a 1280x720
  // screen.
  const Vec2 overlap((top.x + bottom.x + bottom.w) * 0.5f, top.centre().y);
  click(overlap);
  EXPECT_EQ(probe().hits, 1);
  // Bottom's handler is Value, so an empty list shows that the click did not pass through Top.
  EXPECT_TRUE(probe().values.empty());
  ASSERT_EQ(probe().selected.size(), 1u);
  EXPECT_EQ(probe().selected[0], "Top") << "UI::currentSelected() is the pressed button";
  // The uncovered part of the bottom button is its own.
  click({bottom.x + 10, bottom.centre().y});
  // Hit belongs to Top, so its count must stay at 1 while Bottom's Value adds the 1.
  EXPECT_EQ(probe().hits, 1);
  EXPECT_EQ(probe().values, std::vector<float>{1.0f});
}

TEST_F(UiEventsTest, NonClickableButtonsCallNothing) {
  load(canvasScene(
      button("Locked", 400, 300,
             R"({"type": "Button", "interactable": false, "onClick": [{"target": "Probe", "method": "Hit"}]})") +
      ", " +
      rectAt("Group", 1400, 300, 400, 160, R"({"type": "CanvasGroup", "interactable": false})",
             button("Inside", 200, 80))));
  click(centreOf("Canvas/Locked"));
  click(centreOf("Canvas/Group/Inside"));
  // Locked is switched off by its own flag, Inside only by the CanvasGroup on its parent; both
  // must end up Disabled and silent.
  EXPECT_EQ(probe().hits, 0);
  EXPECT_EQ(component<Button>("Canvas/Locked").state(), Button::State::Disabled);
  EXPECT_EQ(component<Button>("Canvas/Group/Inside").state(), Button::State::Disabled);
  // Made clickable again, it works.
  component<Button>("Canvas/Locked").setInteractable(true);
  click(centreOf("Canvas/Locked"));
  EXPECT_EQ(probe().hits, 1);
}

TEST_F(UiEventsTest, ReleasingAwayFromTheButtonIsNoClick) {
  load(canvasScene(button("Play", 960, 540)));
  const Vec2 c = centreOf("Canvas/Play");
  t.pointerDown(c.x, c.y);
  // The press gets a frame of its own so that the Pressed state can be seen before the release
  // arrives.
  t.step();
  EXPECT_EQ(component<Button>("Canvas/Play").state(), Button::State::Pressed);
  // The button is 400 units wide, about 267 pixels, so its edge is some 133 pixels from the centre
  // and a 400-pixel move ends well outside it.
  t.pointerMove(c.x + 400, c.y);
  t.pointerUp(c.x + 400, c.y);
  t.step();
  EXPECT_EQ(probe().hits, 0);
}

TEST_F(UiEventsTest, AButtonOverTheControlsKeepsItsPressFromThem) {
  // A menu canvas sorted above the controls: a click on its button moves no joystick.
  load(R"({"objects": [
    {"name": "Probe", "components": [{"type": "Probe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
       controlsGroup() + R"(]},
    {"name": "Menu", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [)" +
       button("Over", 260, 260) + "]}]}");
  const Vec2 c = centreOf("Menu/Over");
  // Still inside the button, which is about 267 by 107 pixels, but off centre in both directions:
  // a joystick centred beneath it would read non-zero on both axes if it received this press.
  t.pointerDown(c.x + 30, c.y - 30, 1);
  t.step();
  // The claim is tied to the pointer id and lasts from the press until the frame that handles its
  // release, as the last check shows.
  EXPECT_TRUE(ui->pointerClaimed(1));
  EXPECT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input->getAxisRaw("Vertical"), 0.0f);
  t.pointerUp(c.x + 30, c.y - 30, 1);
  t.step();
  EXPECT_EQ(probe().hits, 1);
  EXPECT_FALSE(ui->pointerClaimed(1));
}

TEST_F(UiEventsTest, GroupsThatDoNotBlockLetClicksThrough) {
  // Cover comes later among the siblings and fills the canvas, so it lies over the button; only
  // blocksRaycasts decides whether the click gets past it.
  load(canvasScene(
      button("Under", 960, 540) + ", " +
      rectAt("Cover", 960, 540, 1920, 1080,
             R"({"type": "Image", "color": "#000000"}, {"type": "CanvasGroup", "blocksRaycasts": false})")));
  click(centreOf("Canvas/Under"));
  EXPECT_EQ(probe().hits, 1);
  component<CanvasGroup>("Canvas/Cover").blocksRaycasts = true;
  click(centreOf("Canvas/Under"));
  EXPECT_EQ(probe().hits, 1) << "an image that blocks pointers hides the button";
}

TEST_F(UiEventsTest, SliderReportsItsValueThroughItsHandler) {
  load(canvasScene(rectAt("Volume", 960, 540, 800, 80,
                          R"({"type": "Slider", "minValue": 0, "maxValue": 10, "value": 2,
                              "handleSize": 0, "onValueChanged": [{"target": "Probe", "method": "Value"}]})")));
  // With handleSize 0 the whole width is the track, so 75% along a 0 to 10 range gives 7.5.
  const ScreenRect r = rectOf("Canvas/Volume");
  const float y = r.centre().y;
  t.pointerDown(r.x + r.w * 0.75f, y);
  t.step();
  // Exactly one entry also shows that loading the slider with value 2 reported nothing.
  ASSERT_EQ(probe().values.size(), 1u);
  EXPECT_NEAR(probe().values[0], 7.5f, 1e-3f);
  t.pointerMove(r.x + r.w * 2.0f, y);  // dragged past the end: clamped
  t.pointerUp(r.x + r.w * 2.0f, y);
  t.step();
  // The move and the release both clamp to 10, yet only one report is added because the value
  // changes once.
  ASSERT_EQ(probe().values.size(), 2u);
  EXPECT_EQ(probe().values[1], 10.0f);
  EXPECT_EQ(component<Slider>("Canvas/Volume").value, 10.0f);
  // Set from code, it reports too; the same value again does not.
  auto& slider = component<Slider>("Canvas/Volume");
  slider.setValue(3.0f);
  slider.setValue(3.0f);
  slider.setValueWithoutNotify(4.0f);
  // Of the three calls above only the first adds an entry: the second repeats 3 and the third
  // changes the value silently, leaving the slider at 4.
  EXPECT_EQ(probe().values, (std::vector<float>{7.5f, 10.0f, 3.0f}));
  // Whole numbers round.
  slider.wholeNumbers = true;
  // 0.33 of the range is 3.3, which rounds to 3. The slider stood at 4, so the 3 it holds
  // afterwards comes from this press.
  t.pointerDown(r.x + r.w * 0.33f, y);
  t.pointerUp(r.x + r.w * 0.33f, y);
  t.step();
  EXPECT_EQ(probe().values.back(), 3.0f);
  EXPECT_EQ(slider.value, 3.0f);
}

TEST_F(UiEventsTest, HandlerBindingToAMissingObjectIsALoadErrorNamingTheField) {
  // Calls the engine directly because the fixture's load() asserts success, while these scenes
  // must fail. Each message has to contain the word that leads an author to the mistake: the
  // missing target, the field with the bad value, or the unknown sprite.
  Result r = t.loadSceneText(
      canvasScene(button("Bad", 0, 0, R"({"type": "Button", "onClick": [{"target": "Nobody", "method": "Hit"}]})")));
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("Nobody"), std::string::npos) << r.message();
  r = t.loadSceneText(canvasScene(rectAt("Bad", 0, 0, 10, 10, R"({"type": "Image", "shape": "hexagon"})")));
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("shape"), std::string::npos) << r.message();
  r = t.loadSceneText(canvasScene(rectAt("Bad", 0, 0, 10, 10, R"({"type": "Image", "sprite": "No Such Sprite"})")));
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("No Such Sprite"), std::string::npos) << r.message();
}

}  // namespace
}  // namespace gr::test
