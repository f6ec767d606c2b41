// ui_drawing_test.cpp -- what the UI hands the 2D canvas, without a GPU: anti-aliased
// vector shapes, one texture per size step (not per frame) for animated icons, and
// the group alpha reaching what is drawn.
#include "platform/render/canvas2d.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/vector_shape.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

// Checks the vector and image drawing path on the CPU. One test rasterizes a drawing into an RGBA
// buffer and reads its alpha bytes. The others paint an Image through a UiPainter into a Canvas2D
// built with null pointers, then look at the recorded vertices and commands, or count the textures
// the cache's factory was asked for.
std::uint8_t alphaAt(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
  return rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3];
}

TEST(VectorRaster, ShapesAreSolidInsideClearOutsideAndSoftOnTheEdge) {
  VectorDrawing d{{100, 100}, {}};
  VectorShape star;
  star.kind = VectorShape::Kind::Polygon;
  star.points = starOutline({50, 50}, 48, 20, 5);
  d.shapes.push_back(star);
  VectorShape hole;
  hole.kind = VectorShape::Kind::Circle;
  hole.centre = {50, 50};
  hole.radius = 8;
  hole.erase = true;
  d.shapes.push_back(hole);
  std::vector<std::uint8_t> rgba;
  // The 100-unit drawing lands on 64 pixels, a scale of 0.64, so its centre is pixel 32 and the
  // hole's radius of 8 becomes about 5 pixels. Pixel (32, 20) lies 12 pixels from the centre,
  // clear of the hole.
  rasterize(d, 64, 64, rgba);
  ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
  EXPECT_EQ(alphaAt(rgba, 64, 32, 32), 0) << "the erased hole";
  EXPECT_EQ(alphaAt(rgba, 64, 32, 20), 255) << "inside the star, above the hole";
  EXPECT_EQ(alphaAt(rgba, 64, 2, 62), 0) << "outside";
  int partial = 0;
  for (std::size_t i = 3; i < rgba.size(); i += 4) partial += rgba[i] > 0 && rgba[i] < 255;
  EXPECT_GT(partial, 40) << "edges are anti-aliased";
}

TEST(UiTextures, AnAnimatedIconReusesAFewTexturesInsteadOfOnePerFrame) {
  Canvas2D canvas(1280, 720, nullptr, nullptr);
  UiTextureCache cache;
  int made = 0;
  // Each factory call stands for one texture upload; pre-incrementing makes the ids start at 1 and
  // leaves the total in made.
  cache.setFactory([&](int, int, const std::uint8_t*) { return TextureId(++made); });
  UiPainter painter{.canvas = &canvas, .textures = &cache};
  Image icon;
  icon.shape = ImageShape{ImageShape::Kind::Icon, UiIcon::Star};
  for (int frame = 0; frame < 120; ++frame) {  // a pop from 60 to 90 pixels and back
    const float size = 60.0f + 30.0f * std::sin(float(frame) / 120.0f * kPi);
    icon.paint(painter, UiDrawState{.rect = {100, 100, size, size}, .pixelScale = 1.0f});
  }
  // More than 4 would mean textures made for nearly every new size; fewer than 2 would mean one
  // texture serving both 60 and 90 pixels.
  EXPECT_LE(made, 4);
  EXPECT_GE(made, 2);
  EXPECT_FALSE(canvas.commands().empty());
}

TEST(UiTextures, GroupAlphaAndDisabledStateReachTheVertices) {
  Canvas2D canvas(1280, 720, nullptr, nullptr);
  UiPainter painter{.canvas = &canvas, .alpha = 0.5f};
  Image panel;
  panel.color = Color(0.2f, 0.4f, 1.0f, 1.0f);
  panel.paint(painter, UiDrawState{.rect = {0, 0, 100, 50}});
  ASSERT_FALSE(canvas.vertices().empty());
  // Opaque panel times group alpha: 1.0 * 0.5. Blue stays 1.0 below, so alpha is not multiplied
  // into the colour.
  EXPECT_FLOAT_EQ(canvas.vertices()[0].a, 0.5f);
  EXPECT_FLOAT_EQ(canvas.vertices()[0].b, 1.0f);
  // Without this, vertex 0 would still be the one from the first paint.
  canvas.clear();
  panel.setStateSaturation(0.0f);
  panel.paint(painter, UiDrawState{.rect = {0, 0, 100, 50}});
  EXPECT_FLOAT_EQ(canvas.vertices()[0].r, canvas.vertices()[0].b) << "disabled: grey";
}

}  // namespace
}  // namespace gr::test
