// canvas_picture_test.cpp -- what the 2D layer puts on screen, drawn off-screen over
// a flat background: a soft shadow looks as its layers stacked one by one would, what
// an opaque shape hides may be left out without a trace, rings and
// their insides are where they should be, and flat colours and gradients come out
// in the right encoding, and mesh previews show frame after frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "offscreen_render.h"
#include "platform/core/engine.h"
#include "platform/render/canvas2d.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"

namespace gr {
namespace {

constexpr int kWidth = 320, kHeight = 200;
const Color kBackground(0.3f, 0.5f, 0.7f, 1.0f);

// sRGB byte of a linear channel.
int encoded(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  return int(std::lround(s * 255.0f));
}

class CanvasPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    render_ = test::openOffscreenRender(engine_, kWidth, kHeight, RenderQuality::Low, 0.0f, error);
    ASSERT_TRUE(render_) << error;
  }

  // One frame of `draw` over the background, as RGBA rows from the top.
  std::vector<std::uint8_t> picture(const std::function<void(Canvas2D&)>& draw) {
    const OverlayId id = render_->overlays().add(0, [&](Canvas2D& c, int w, int h) {
      c.fillRect({0, 0, float(w), float(h)}, kBackground);
      draw(c);
    });
    engine_->runFrames(1);
    render_->overlays().remove(id);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(render_->renderer()->readPixels(rgba, w, h));
    EXPECT_EQ(w, kWidth);
    return rgba;
  }

  static const std::uint8_t* at(const std::vector<std::uint8_t>& p, int x, int y) {
    return &p[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
  }

  // The largest difference of a channel, and where.
  static int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int& where) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (i % 4 != 3 && std::abs(int(a[i]) - int(b[i])) > largest) {
        largest = std::abs(int(a[i]) - int(b[i]));
        where = int(i / 4);
      }
    return largest;
  }

  std::unique_ptr<Engine> engine_;
  RenderSubsystem* render_ = nullptr;
};

TEST_F(CanvasPicture, SoftShadowsLookLikeTheirLayersStackedOneByOne) {
  const auto stacked = [](Canvas2D& c, Rect r, float radius, int layers, float first, float step, Color layer) {
    for (int i = 0; i < layers; ++i) {
      const float grow = first + step * float(i);
      c.fillRoundedRect({r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}, std::max(0.0f, radius + grow), layer);
    }
  };
  // A soft shadow of blur b is seven copies grown from -0.35 b to +0.65 b, each of
  // the alpha that stacks up to the shadow's; buttons and knobs stack circles.
  const struct {
    const char* what;
    Rect rect;
    float radius, blur;  // blur 0: the layers as given
    int layers;
    float first, step;
    Color colour;
  } cases[] = {
      {"a card", {60, 40, 200, 120}, 40, 30, 0, 0, 0, Color(0, 0, 0, 0.5f)},
      {"a pill", {100, 80, 120, 40}, 20, 14, 0, 0, 0, Color(0, 0, 0, 0.35f)},
      {"square corners, tinted", {40, 30, 80, 60}, 0, 8, 0, 0, 0, Color(0.8f, 0.1f, 0.1f, 0.7f)},
      {"a button's circles", {110, 50, 100, 100}, 50, 0, 5, 0, 2.5f, Color(0, 0, 0, 0.07f)},
      {"a knob's circles, dark", {140, 80, 40, 40}, 20, 0, 4, 0, 2.5f, Color(0, 0, 0, 0.3f)},
  };
  for (const auto& k : cases) {
    const bool blurred = k.blur > 0.0f;
    const int layers = blurred ? 7 : k.layers;
    const float first = blurred ? -0.35f * k.blur : k.first, step = blurred ? k.blur / 6.0f : k.step;
    const Color layer = blurred ? Color(Vec3(k.colour), 1.0f - std::pow(1.0f - k.colour.a, 1.0f / 7.0f)) : k.colour;
    const auto expected = picture([&](Canvas2D& c) { stacked(c, k.rect, k.radius, layers, first, step, layer); });
    const auto drawn = picture([&](Canvas2D& c) {
      if (blurred)
        c.fillSoftShadow(k.rect, k.radius, k.blur, k.colour);
      else
        c.fillLayeredShape(k.rect, k.radius, k.layers, k.first, k.step, k.colour);
    });
    // Each blend of the stack rounds to a byte on its own.
    int where = 0;
    EXPECT_LE(largestDifference(expected, drawn, where), 4)
        << k.what << " at " << where % kWidth << "," << where / kWidth;
    // Not vacuous: the shadow darkens the middle and fades out past its last layer.
    const int cx = int(k.rect.x + k.rect.w / 2), cy = int(k.rect.y + k.rect.h / 2);
    EXPECT_LT(at(drawn, cx, cy)[2], encoded(kBackground.b) - 10) << k.what;
    const int past = int(k.rect.x + k.rect.w + first + step * float(layers - 1) + 2.0f);
    if (past < kWidth) {
      EXPECT_NEAR(at(drawn, past, cy)[2], encoded(kBackground.b), 1) << k.what;
    }
  }
}

TEST_F(CanvasPicture, WhatAnOpaqueShapeHidesMayBeLeftOutWithoutATrace) {
  // A dimmed screen, a shadow, text and a gradient under an opaque card (which cuts
  // them) against the same under a card a hair short of opaque (which cuts nothing).
  const Rect card{80, 50, 160, 90};
  const float radius = 30;
  const auto scene = [&](float cardAlpha) {
    return picture([&](Canvas2D& c) {
      c.fillRect({0, 0, float(kWidth), float(kHeight)}, Color(0.02f, 0.03f, 0.1f, 0.5f));
      c.fillSoftShadow({card.x, card.y + 8, card.w, card.h}, radius, 24, Color(0, 0, 0, 0.5f));
      c.fillGradient({60, 90, 200, 30}, Color(1, 0, 0, 0.7f), Color(0, 1, 0, 0.7f), true, 8);
      TextStyle text;
      text.size = 20;
      c.drawText("Under the card and beside it", {60, 60, 260, 30}, text);
      c.fillGradient(card, Color(0.1f, 0.2f, 0.5f, cardAlpha), Color(0.05f, 0.1f, 0.3f, cardAlpha), false, radius);
      c.fillRect({150, 40, 40, 120}, Color(1, 1, 1, 0.5f));  // on top: never cut
    });
  };
  const auto cut = scene(1.0f), whole = scene(0.9999f);
  int where = 0;
  EXPECT_LE(largestDifference(whole, cut, where), 1) << "at " << where % kWidth << "," << where / kWidth;
  EXPECT_GT(at(cut, 170, 100)[0], 120) << "what is drawn after the card shows over it";
}

TEST_F(CanvasPicture, RingsCoverTheirBandAndNothingInside) {
  const Color white(1.0f);
  const auto p = picture([&](Canvas2D& c) {
    c.strokeRoundedRect({40, 40, 240, 120}, 24, 6, white);
    c.strokeCircle({160, 100}, 40, 4, white);
  });
  const int bg = encoded(kBackground.b);
  const struct {
    const char* what;
    int x, y;
    bool onRing;
  } points[] = {
      {"band of the rounded rect, left", 43, 100, true},
      {"band of the rounded rect, top", 160, 43, true},
      {"band of the rounded rect, in a corner", 50, 50, true},
      {"just inside the band", 48, 100, false},
      {"inside the corner", 58, 58, false},
      {"band of the circle", 122, 100, true},
      {"inside the circle", 160, 100, false},
      {"between circle and rect", 100, 100, false},
      {"outside everything", 20, 20, false},
  };
  for (const auto& k : points) {
    const std::uint8_t* px = at(p, k.x, k.y);
    if (k.onRing)
      EXPECT_GT(px[0], 250) << k.what;
    else
      EXPECT_NEAR(px[2], bg, 1) << k.what;
  }
}

TEST_F(CanvasPicture, FlatColoursAndGradientsAreEncodedForDisplay) {
  const auto p = picture([&](Canvas2D& c) {
    c.fillRect({20, 20, 60, 60}, Color(0.5f, 0.2f, 0.05f, 1.0f));
    c.fillGradient({120, 20, 60, 100}, Color(0, 0, 0, 1), Color(1, 1, 1, 1));
    c.fillRect({220, 20, 60, 60}, Color(1.0f, 1.0f, 1.0f, 0.5f));  // over the background
  });
  const std::uint8_t* flat = at(p, 50, 50);
  EXPECT_NEAR(flat[0], encoded(0.5f), 1);
  EXPECT_NEAR(flat[1], encoded(0.2f), 1);
  EXPECT_NEAR(flat[2], encoded(0.05f), 1);
  // A gradient blends in linear light: half way down is encoded 0.5 (188), not 128.
  for (const int y : {22, 70, 118}) {
    const float t = (float(y) + 0.5f - 19.0f) / 102.0f;  // the row's share of the quad (the shape and its margin)
    EXPECT_NEAR(at(p, 150, y)[1], encoded(t), 2) << "row " << y;
  }
  // Translucent white over the background: blended as the encoded colours.
  const int over = int(std::lround(255.0f * 0.5f + float(encoded(kBackground.b)) * 0.5f));
  EXPECT_NEAR(at(p, 250, 50)[2], over, 1);
}

TEST_F(CanvasPicture, MeshPreviewsShowOverTheSceneFrameAfterFrame) {
  // Previews test depth in the frame's depth buffer, which only they use: each clears
  // its own rect, so an earlier frame's preview never hides this one's.
  const Material* stone = render_->assets().materials.find("Stone");
  ASSERT_NE(stone, nullptr);
  for (const float zoom : {1.0f, 0.5f, 1.0f}) {
    const auto p = picture([&](Canvas2D& c) {
      c.drawMesh({110, 50, 100, 100}, "sphere", stone, identityQuat(), zoom);
    });
    const std::uint8_t* centre = at(p, 160, 100);
    EXPECT_GT(std::abs(int(centre[2]) - encoded(kBackground.b)), 30) << "the sphere covers the middle at zoom " << zoom;
    EXPECT_NEAR(at(p, 112, 52)[2], encoded(kBackground.b), 1) << "a corner of the rect shows the background";
  }
}

// A preview is drawn apart from the frame (which has no depth) and copied back: the
// copy lands where the rect is, also where the rect runs past the frame's edge.
TEST_F(CanvasPicture, MeshPreviewsLandWhereTheirRectIsEvenPastTheFrameEdge) {
  const Material* stone = render_->assets().materials.find("Stone");
  ASSERT_NE(stone, nullptr);
  // The sphere fills its rect to about 46 px from the middle. Each pair of points is
  // covered and clear only if the sphere is where its rect puts it: shifted to the
  // visible part's corner, it would cover the clear one and miss the other.
  struct Case {
    Rect rect;
    int coveredX, coveredY, clearX, clearY;
  };
  const Case cases[] = {
      {{200, 20, 100, 100}, 250, 70, 160, 70},                             // inside
      {{-50, 50, 100, 100}, 10, 140, 45, 60},                              // half past the left edge
      {{kWidth - 50, 120, 100, 100}, kWidth - 20, 195, kWidth - 20, 125},  // past the right and bottom
  };
  for (const Case& k : cases) {
    const auto p = picture([&](Canvas2D& c) { c.drawMesh(k.rect, "sphere", stone, identityQuat()); });
    EXPECT_GT(std::abs(int(at(p, k.coveredX, k.coveredY)[2]) - encoded(kBackground.b)), 30)
        << "the sphere shows at " << k.coveredX << "," << k.coveredY;
    EXPECT_NEAR(at(p, k.clearX, k.clearY)[2], encoded(kBackground.b), 1)
        << "the background shows at " << k.clearX << "," << k.clearY;
  }
}

}  // namespace
}  // namespace gr
