// canvas2d_test.cpp -- the 2D record batches what it can, keeps call order, and
// overlays run in their order.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/canvas2d.h"
#include "platform/render/font_library.h"
#include "platform/render/overlay_list.h"

namespace gr {
namespace {

TEST(Canvas2D, ShapesShareABatchTextAndClipsStartNewOnes) {
  FontLibrary fonts;
  MeshLibrary meshes;
  Canvas2D c(1280, 720, &fonts, &meshes);
  c.fillRoundedRect({10, 10, 200, 80}, 12, Color(1, 0, 0, 1));
  c.strokeCircle({400, 300}, 50, 4, Color(1));
  c.fillRoundedRect({300, 10, 20, 20}, 4, Color(0, 1, 0, 1));
  ASSERT_EQ(c.commands().size(), 1u) << "flat shapes and rings share one program";
  EXPECT_EQ(c.commands()[0].fill, CanvasFill::Flat);
  // The ring's band is four quads around the inside it leaves out.
  EXPECT_EQ(c.commands()[0].indexCount, 6u + 24u + 6u);
  c.fillGradient({0, 0, 1280, 100}, Color(0, 0, 0, 1), Color(1));
  c.fillGradient({0, 100, 1280, 100}, Color(1), Color(0, 0, 1, 1));
  c.fillSoftShadow({100, 100, 200, 100}, 20, 16, Color(0, 0, 0, 0.4f));
  ASSERT_EQ(c.commands().size(), 3u) << "gradients and shadows have programs of their own";
  EXPECT_EQ(c.commands()[1].fill, CanvasFill::Gradient);
  EXPECT_EQ(c.commands()[1].indexCount, 12u);
  EXPECT_EQ(c.commands()[2].fill, CanvasFill::SoftShadow);
  EXPECT_EQ(c.commands()[2].indexCount, 6u) << "every layer of a shadow in one quad";
  c.clear();
  TextStyle style;
  style.size = 32;
  const Vec2 size = c.drawText("Play", {100, 100, 300, 60}, style);
  EXPECT_GT(size.x, 40.0f);
  ASSERT_EQ(c.commands().size(), 1u);
  EXPECT_NE(c.commands()[0].atlas, nullptr);
  EXPECT_EQ(c.commands()[0].fill, CanvasFill::Glyphs);
  c.pushClip({0, 0, 100, 100});
  c.pushClip({50, 50, 100, 100});
  c.fillRect({0, 0, 10, 10}, Color(1));
  const Rect clip = c.commands().back().clip;
  EXPECT_EQ(clip.x, 50.0f);
  EXPECT_EQ(clip.w, 50.0f) << "nested clips intersect";
  c.popClip();
  c.popClip();
  c.fillRect({0, 0, 10, 10}, Color(1));
  EXPECT_EQ(c.commands().back().clip.w, 0.0f);
  c.drawMesh({0, 0, 100, 100}, "teapot", nullptr, identityQuat());
  EXPECT_NE(c.commands().back().kind, CanvasCommand::Kind::Mesh) << "unknown meshes draw nothing";
}

// Every pixel under an opaque shape is left out of what was recorded before it: the
// quads it overlaps keep only the bands around it (or vanish), in their own place
// in the drawing order; later drawing and shapes that are not opaque cut nothing.
TEST(Canvas2D, AnOpaqueShapeCutsWhatItHidesOutOfEarlierQuads) {
  FontLibrary fonts;
  Canvas2D c(1280, 720, &fonts, nullptr);
  const auto area = [&](const CanvasCommand& cmd) {
    double sum = 0.0;
    for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 6) {
      const CanvasVertex &tl = c.vertices()[c.indices()[i]], &br = c.vertices()[c.indices()[i + 2]];
      sum += double(br.x - tl.x) * double(br.y - tl.y);
    }
    return sum;
  };
  c.fillRect({0, 0, 1280, 720}, Color(0, 0, 0, 0.5f));  // a dim: one quad with a pixel of margin
  TextStyle style;
  style.size = 24;
  c.drawText("hidden", {500, 300, 200, 40}, style);
  const double dim = area(c.commands()[0]);
  c.fillGradient({400, 200, 480, 320}, Color(0.1f, 0.1f, 0.4f, 0.95f), Color(0.1f, 0.1f, 0.3f, 1.0f));
  EXPECT_EQ(area(c.commands()[0]), dim) << "a translucent shape cuts nothing";
  c.fillRoundedRect({400, 200, 480, 320}, 0.0f, Color(0.2f, 0.2f, 0.6f, 1.0f));
  ASSERT_EQ(c.commands().size(), 4u);
  // Its inside, one pixel in from the anti-aliased edge, is gone from the dim and the text.
  EXPECT_NEAR(area(c.commands()[0]), dim - 478.0 * 318.0, 1.0);
  EXPECT_EQ(c.commands()[0].indexCount, 24u) << "the dim is four bands around the shape";
  EXPECT_EQ(c.commands()[1].indexCount, 0u) << "text wholly under it is not drawn";
  EXPECT_EQ(c.commands()[2].indexCount, 24u) << "the translucent shape before it keeps only its edge";
  EXPECT_EQ(c.commands()[1].firstIndex, c.commands()[0].firstIndex + c.commands()[0].indexCount)
      << "cut quads keep their place in the drawing order";
  // The bands still reach the screen's edges with the dim's own colour.
  float left = 1e9f, right = -1e9f;
  for (std::uint32_t i = 0; i < c.commands()[0].indexCount; ++i) {
    const CanvasVertex& v = c.vertices()[c.indices()[c.commands()[0].firstIndex + i]];
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    EXPECT_FLOAT_EQ(v.a, 0.5f);
  }
  EXPECT_EQ(left, -1.0f);
  EXPECT_EQ(right, 1281.0f);
  // Later drawing is never cut, nor is anything outside a clip the opaque shape has.
  c.fillGradient({0, 0, 1280, 720}, Color(1, 1, 1, 0.2f), Color(1, 1, 1, 0.3f));
  ASSERT_EQ(c.commands().size(), 5u);
  c.pushClip({0, 0, 100, 100});
  c.fillRect({0, 0, 1280, 720}, Color(1, 1, 1, 1));
  c.popClip();
  EXPECT_NEAR(area(c.commands()[4]), 1282.0 * 722.0 - 99.0 * 99.0, 1.0) << "cut only inside the clip";
}

TEST(Canvas2D, MeasureAgreesWithDrawAndSizesAreCrispPixels) {
  FontLibrary fonts;
  Canvas2D c(1280, 720, &fonts, nullptr);
  TextStyle style;
  style.size = 27.6f;
  const Vec2 measured = c.measureText("Best time 12.34", style);
  const Vec2 drawn = c.drawText("Best time 12.34", {0, 0, 0, 0}, style);
  EXPECT_EQ(measured, drawn);
  EXPECT_EQ(c.commands().back().atlas->pixelSize(), 28) << "text is baked at whole pixel sizes";
}

TEST(Canvas2D, LargeAnimatedTextSharesAtlasesAndKeepsItsSize) {
  // A title popping from 60 to 120 px must not bake 60 atlases.
  std::set<int> baked;
  for (float size = 60.0f; size <= 120.0f; size += 0.5f) baked.insert(bakedTextSize(size));
  EXPECT_LE(baked.size(), 17u);
  EXPECT_EQ(bakedTextSize(20.4f), 20);
  FontLibrary fonts;
  Canvas2D c(1280, 720, &fonts, nullptr);
  TextStyle small, big;
  small.size = 50.0f;
  big.size = 100.0f;
  const float w50 = c.measureText("Level Complete", small).x, w100 = c.measureText("Level Complete", big).x;
  EXPECT_NEAR(w100 / w50, 2.0f, 0.05f) << "scaled text keeps its proportions";
}

// Text from the layout cache draws the very quads a fresh layout gives, follows a
// change of text or box at once, and the cache keeps only the last frame's texts.
TEST(Canvas2D, CachedTextDrawsAsFreshTextAndFollowsChanges) {
  FontLibrary fonts;
  TextLayoutCache cache;
  Canvas2D fresh(1280, 720, &fonts, nullptr), cached(1280, 720, &fonts, nullptr, &cache);
  TextStyle wrapped;
  wrapped.size = 30.0f;
  wrapped.align = TextAlign::Center;
  wrapped.valign = TextVAlign::Middle;
  TextStyle outlined;
  outlined.size = 61.0f;  // drawn scaled from a shared atlas
  outlined.outlineColor = Color(0, 0, 0, 1);
  outlined.shadowColor = Color(0, 0, 0, 0.5f);
  const struct {
    const char* text;
    Rect box;
    const TextStyle& style;
  } frames[] = {
      {"Time 12.34", {40, 30, 300, 60}, wrapped},
      {"Time 12.34", {40, 30, 300, 60}, wrapped},   // the same again: from the cache
      {"Time 12.35", {40, 30, 300, 60}, wrapped},   // the text changed
      {"Time 12.35", {90, 70, 120, 200}, wrapped},  // moved and narrowed: wraps
      {"Level Complete", {0, 0, 0, 0}, outlined},
  };
  for (const auto& f : frames) {
    fresh.reset(1280, 720);
    cached.reset(1280, 720);
    const Vec2 a = fresh.drawText(f.text, f.box, f.style), b = cached.drawText(f.text, f.box, f.style);
    EXPECT_EQ(a, b) << f.text;
    EXPECT_EQ(cached.measureText(f.text, f.style, f.box.w), fresh.measureText(f.text, f.style, f.box.w)) << f.text;
    ASSERT_EQ(cached.vertices().size(), fresh.vertices().size()) << f.text;
    for (std::size_t i = 0; i < fresh.vertices().size(); ++i) {
      EXPECT_EQ(cached.vertices()[i].x, fresh.vertices()[i].x) << f.text << " vertex " << i;
      EXPECT_EQ(cached.vertices()[i].y, fresh.vertices()[i].y) << f.text << " vertex " << i;
      EXPECT_EQ(cached.vertices()[i].u, fresh.vertices()[i].u) << f.text << " vertex " << i;
    }
    cache.endFrame();
    EXPECT_LE(cache.size(), 2u) << "only this frame's layouts stay (a draw and a measure)";
  }
  cache.endFrame();
  EXPECT_EQ(cache.size(), 0u) << "a frame without text empties the cache";
}

TEST(OverlayList, DrawsInOrderAndForgetsRemovedOnes) {
  OverlayList list;
  std::string calls;
  const OverlayId hud = list.add(10, [&](Canvas2D&, int, int) { calls += "hud "; });
  list.add(-5, [&](Canvas2D&, int, int) { calls += "back "; });
  list.add(10, [&](Canvas2D&, int w, int h) { calls += std::to_string(w) + "x" + std::to_string(h) + " "; });
  Canvas2D c(640, 360, nullptr, nullptr);
  list.drawAll(c, 640, 360);
  EXPECT_EQ(calls, "back hud 640x360 ");
  list.remove(hud);
  calls.clear();
  list.drawAll(c, 640, 360);
  EXPECT_EQ(calls, "back 640x360 ");
}

}  // namespace
}  // namespace gr
