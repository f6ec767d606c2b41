// ui_layout_test.cpp -- canvas scaling from the landscape reference, anchors, pivot
// and size, scale about the pivot, and draw / hit order.
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

// Checks where widgets end up, from plain arithmetic to whole scenes. The first tests call Canvas
// and RectTransform directly with tables of inputs and expected results; the fixture tests load
// scenes, run the UI layout and read back screen rects, node order and raycast hits. Canvas units
// have y up from the bottom-left, screen pixels y down from the top-left, so expected y values are
// flipped. Changes to the scene show up only after another layout, which rectOf() and centreOf()
// run themselves.
TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // The 2400x1080 screen tells the blends apart: its width ratio is 1.25 and its height ratio 1.
  // Match 0 takes the width, match 1 the height, and 0.5 gives the geometric mean sqrt(1.25),
  // about 1.118, where a linear mean would give 1.125.
  const Case cases[] = {
      {{1920, 1080}, 1.0f, 1.0f},  {{1280, 720}, 1.0f, 2.0f / 3.0f},       {{2400, 1080}, 1.0f, 1.0f},
      {{2400, 1080}, 0.0f, 1.25f}, {{2400, 1080}, 0.5f, std::sqrt(1.25f)}, {{3840, 2160}, 0.5f, 2.0f},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(RectPlacement, AnchorsPivotAndSizeDelta) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 expectMin, expectMax;  // in the parent (0,0)-(1000,500)
  };
  // The size is the span between the anchors plus sizeDelta. Stretched: 1000 - 40 = 960 wide,
  // centred, so x runs from 20 to 980. Top bar: the anchors span no height, so 80 is the full
  // height, and pivot y 1 hangs it down from 500 to 420. Top-right: the pivot lands on (990, 490)
  // and the rect extends left and down from it.
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
      {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30}, {120, 80}},
      {"top-right, offset inwards", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 440}, {990, 490}},
      {"stretched with 20 margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {980, 480}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 420}, {1000, 500}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    const auto p = rt.place({0, 0}, {1000, 500});
    // place() gives min and max relative to the pivot, so the pivot position is added to get
    // corners in the parent's space.
    const Vec2 mn = p.pivotPosition + p.min, mx = p.pivotPosition + p.max;
    EXPECT_NEAR(mn.x, c.expectMin.x, 1e-3f) << c.what;
    EXPECT_NEAR(mn.y, c.expectMin.y, 1e-3f) << c.what;
    EXPECT_NEAR(mx.x, c.expectMax.x, 1e-3f) << c.what;
    EXPECT_NEAR(mx.y, c.expectMax.y, 1e-3f) << c.what;
  }
}

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, ScreenRectsFollowTheCanvasScaleAndNestedScale) {
  load(canvasScene(
      rectAt("Panel", 960, 540, 600, 400, R"({"type": "Image"})",
             R"({"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                               "sizeDelta": [60, 60]}, {"type": "Image", "shape": "circle"}]})")));
  // 1280x720: 2/3 pixel per canvas unit, y down.
  ScreenRect p = rectOf("Canvas/Panel");
  // Left edge: 960 less half the width of 600, times 2/3, is 440 pixels. The next line measures
  // the top edge down from the canvas height of 1080, about 226.7 pixels.
  EXPECT_NEAR(p.x, (960 - 300) * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(p.y, (1080 - 540 - 200) * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(p.w, 400.0f, 1e-3f);
  ScreenRect b = rectOf("Canvas/Panel/Badge");
  // The badge sets no position, so its centre stays on its anchor, the parent's corner (1, 1).
  EXPECT_NEAR(b.centre().x, p.x + p.w, 1e-3f) << "centred on the panel's top-right corner";
  EXPECT_NEAR(b.centre().y, p.y, 1e-3f);
  // Scaling the panel's transform (a pop) grows it and its children about its pivot.
  object("Canvas/Panel").transform().setLocalScale({1.5f, 1.5f, 1.0f});
  const ScreenRect p2 = rectOf("Canvas/Panel");
  EXPECT_NEAR(p2.centre().x, p.centre().x, 1e-3f);
  EXPECT_NEAR(p2.w, p.w * 1.5f, 1e-3f);
  EXPECT_NEAR(rectOf("Canvas/Panel/Badge").w, b.w * 1.5f, 1e-3f);
  // The canvas scale and the parent's local scale multiply: 2/3 * 1.5 = 1 pixel per unit.
  EXPECT_NEAR(object("Canvas/Panel/Badge").getComponent<RectTransform>()->pixelScale(), 1.0f, 1e-4f);
  // A wide phone screen keeps the layout's height.
  ui->setScreenSize({2400, 1080});
  // Undoes the pop; otherwise the height below would be 600 instead of 400.
  object("Canvas/Panel").transform().setLocalScale({1, 1, 1});
  p = rectOf("Canvas/Panel");
  EXPECT_NEAR(p.h, 400.0f, 1e-3f);
  // Matching height gives scale 1, so the canvas is now 2400 units wide. A widget anchored to the
  // middle would move to 1200; this one keeps its 960 units from the left.
  EXPECT_NEAR(p.centre().x, 960.0f, 1e-3f) << "anchored to the left edge";
}

TEST_F(UiLayoutTest, LaterSiblingsDrawOnTopAndCatchPointersFirst) {
  load(canvasScene(rectAt("A", 960, 540, 400, 400, R"({"type": "Image"})") + ", " +
                   rectAt("B", 960, 540, 400, 400, R"({"type": "Image"})") + ", " +
                   rectAt("Label", 960, 540, 400, 400, R"({"type": "Text", "text": "over both"})")));
  // nodes() is read directly here, so the layout has to be run first.
  ui->layout(t.engine());
  std::vector<std::string> order;
  for (const UiNode& n : ui->nodes()) order.push_back(n.object->name());
  // Draw order: the parent before its children, siblings as listed in the scene. Raycasts favour
  // the later nodes, but skip the Label on top.
  EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "A", "B", "Label"}));
  GameObject* hit = ui->raycast(centreOf("Canvas/A"));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "B") << "labels do not catch pointers by default";
  object("Canvas/B").setActive(false);
  // centreOf() lays out again before the raycast runs, so the inactive B has already dropped out.
  EXPECT_EQ(ui->raycast(centreOf("Canvas/A"))->name(), "A");
}

// Canvases of one sort order draw in the order they were made, whatever order they
// were switched on in; a switched-off or destroyed canvas lays out nothing.
TEST_F(UiLayoutTest, CanvasesDrawBySortOrderThenCreationWhateverTheyWereSwitchedOn) {
  const auto canvas = [](const char* name, int order) {
    return std::string("{\"name\": \"") + name +
           "\", \"components\": [{\"type\": \"Canvas\", \"sortOrder\": " + std::to_string(order) + "}]}";
  };
  // Top is created second but must be drawn last, so sort order outranks creation order; First and
  // Second tie at 0 and fall back to creation order.
  load("{\"objects\": [" + canvas("First", 0) + ", " + canvas("Top", 5) + ", " + canvas("Second", 0) + "]}");
  // Lays out afresh on each call, so every check sees the latest change. The canvases have no
  // children, so the nodes are just the canvases in draw order.
  const auto roots = [&] {
    ui->layout(t.engine());
    std::string names;
    for (const UiNode& n : ui->nodes()) names += n.object->name() + " ";
    return names;
  };
  EXPECT_EQ(roots(), "First Second Top ");
  GameObject& first = object("First");  // not found by name while inactive
  first.setActive(false);
  EXPECT_EQ(roots(), "Second Top ");
  first.setActive(true);
  EXPECT_EQ(roots(), "First Second Top ") << "switched on again, it keeps its place";
  // Disables the component while its object stays active; that alone must remove the canvas from
  // the layout.
  component<Canvas>("Top").setEnabled(false);
  EXPECT_EQ(roots(), "First Second ");
  t->destroy(object("Second"));
  t.step();
  // Top is still disabled and Second destroyed, so only First remains.
  EXPECT_EQ(roots(), "First ");
}

}  // namespace
}  // namespace gr::test
