// screenshot_test.cpp -- renders "Render Test" off-screen and checks what is where:
// the image is lit and not blank, sky shows above the floor, the pillar's shadow
// darkens the floor (unless its renderer casts none) and follows it when it moves,
// contact shadows and glows shade
// the floor under them (glows out of view taking no slot), a caster out of view still
// shadows the floor in view, a new sky index changes the sky, and screenshots are PNG
// files.
// Each test pins its render quality (the machines running them have no GPU, where
// auto would pick low); the picture tests run in both. Low also keeps the 2D layer
// at full size and its cached sky follows a turning camera (and is kept while the camera
// only moves), looking as the sky drawn itself does; the frame drawn straight
// into the window equals the one drawn through a frame image of the renderer's own,
// and its edge smoothing, blending only where it marked an edge, looks as blending
// every pixel does.
// A cover over the whole frame leaves the scene under it undrawn, and the frames it
// covers make the scene's passes ready. A flat unlit veil looks as the general path
// draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "offscreen_render.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/canvas2d.h"
#include "platform/render/light.h"
#include "platform/render/local_shading.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"

namespace gr {

// Found by argument lookup, so it must sit in the enum's own namespace.
static void PrintTo(RenderQuality q, std::ostream* os) {
  *os << renderQualityName(q);
}

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Image {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  Vec3 at(int x, int y) const {  // mean of a 5x5 patch, 0..1
    Vec3 sum(0.0f);
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = std::clamp(x + dx, 0, width - 1), py = std::clamp(y + dy, 0, height - 1);
        const std::uint8_t* p = &rgba[(std::size_t(py) * std::size_t(width) + std::size_t(px)) * 4];
        sum += Vec3(p[0], p[1], p[2]) / 255.0f;
        ++n;
      }
    return sum / float(n);
  }
};

float luminance(Vec3 c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class RenderScreenshot : public ::testing::Test {
 protected:
  void SetUp() override { open(RenderQuality::High); }

  void open(RenderQuality quality, float renderScale = 0.0f) {
    std::string error;
    render_ = test::openOffscreenRender(engine_, kWidth, kHeight, quality, renderScale, error);
    ASSERT_TRUE(render_) << error;
    Result r = engine_->scenes().loadScene("Render Test");
    ASSERT_TRUE(r) << r.message();
  }

  Image frame() {
    Image img;
    EXPECT_TRUE(render_->renderer()->readPixels(img.rgba, img.width, img.height));
    return img;
  }

  // Where a world point lands in the image (pixels from the top-left).
  Vec2 project(Vec3 world) {
    const CameraView cam = Camera::main(*engine_)->view();
    const Vec4 clip = cam.projection(float(kWidth) / float(kHeight)) * cam.view() * Vec4(world, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(kWidth), (0.5f - ndc.y * 0.5f) * float(kHeight)};
  }

  std::unique_ptr<Engine> engine_;
  RenderSubsystem* render_ = nullptr;
};

// The picture tests, once per quality.
class RenderScreenshotInQuality : public RenderScreenshot, public ::testing::WithParamInterface<RenderQuality> {
 protected:
  void SetUp() override { open(GetParam()); }
  std::string suffix() const { return GetParam() == RenderQuality::Low ? "_low" : ""; }
};

INSTANTIATE_TEST_SUITE_P(Quality, RenderScreenshotInQuality, ::testing::Values(RenderQuality::High, RenderQuality::Low),
                         [](const auto& info) { return std::string(renderQualityName(info.param)); });

TEST_P(RenderScreenshotInQuality, SceneIsLitShadowedAndBehindItTheSky) {
  engine_->runFrames(60);
  const Image img = frame();
  ASSERT_EQ(img.width, kWidth) << "the frame image keeps the full size at any render scale";
  ASSERT_EQ(img.height, kHeight);
  ASSERT_TRUE(render_->saveScreenshot(RENDER_TEST_OUTPUT_DIR "/render_test" + suffix() + ".png"));

  // Not blank: many distinct colours across the picture.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < img.rgba.size(); i += std::size_t(4) * 97)
    colours.insert(std::uint32_t(img.rgba[i] >> 3) << 10 | std::uint32_t(img.rgba[i + 1] >> 3) << 5 |
                   (img.rgba[i + 2] >> 3));
  EXPECT_GT(colours.size(), 60u) << "a flat or blank frame has a handful";

  // The top corners look past the floor into the sky: the overcast sky is a light grey-blue.
  for (int x : {8, kWidth - 8}) {
    const Vec3 sky = img.at(x, 6);
    EXPECT_GT(luminance(sky), 0.35f) << "x " << x;
    EXPECT_GE(sky.b + 0.02f, sky.r) << "overcast sky leans blue at x " << x;
  }

  // Floor in the pillar's shadow against open floor nearby.
  GameObject* pillar = engine_->find("Stone Pillar");
  GameObject* sun = engine_->find("Sun");
  ASSERT_TRUE(pillar && sun);
  const Vec3 d = sun->getComponent<Light>()->view().direction;
  const Vec3 mid = pillar->transform().position();  // half way up the 3 m pillar
  const Vec3 shadowed = mid + d * (mid.y / -d.y);
  const Vec3 open(-5.5f, 0.0f, -4.5f);  // a corner of the floor with nothing near it
  const Vec2 ps = project(shadowed), po = project(open);
  const float inShadow = luminance(img.at(int(ps.x), int(ps.y)));
  const float inLight = luminance(img.at(int(po.x), int(po.y)));
  EXPECT_LT(inShadow, inLight * 0.8f) << "shadow at " << ps.x << "," << ps.y << " lit at " << po.x << "," << po.y;
  EXPECT_GT(inShadow, 0.08f) << "shadows keep the sky's ambient light";

  // A renderer that is told not to cast shadows throws none, whatever its material says.
  pillar->getComponent<MeshRenderer>()->castShadows = false;
  engine_->runFrames(1);
  EXPECT_GT(luminance(frame().at(int(ps.x), int(ps.y))), inShadow * 1.15f) << "the pillar's renderer casts none";
}

TEST_F(RenderScreenshot, ACasterOutOfViewStillShadowsWhatIsInView) {
  // Lifted high to the side, the pillar is out of the picture; its shadow falls on
  // open floor in it.
  open(RenderQuality::Low);
  GameObject* pillar = engine_->find("Stone Pillar");
  GameObject* sun = engine_->find("Sun");
  ASSERT_TRUE(pillar && sun);
  const Vec3 d = sun->getComponent<Light>()->view().direction;
  const Vec3 open(-5.5f, 0.0f, -4.5f), above = open - d * (12.0f / -d.y);
  engine_->runFrames(2);
  const Vec2 po = project(open);
  const float lit = luminance(frame().at(int(po.x), int(po.y)));
  pillar->transform().setPosition(above);
  engine_->runFrames(2);
  const Vec2 pp = project(above);
  ASSERT_TRUE(pp.x < -kWidth * 0.5f || pp.x > kWidth * 1.5f || pp.y < -kHeight * 0.5f || pp.y > kHeight * 1.5f)
      << "the pillar is meant to be well out of view, not at " << pp.x << "," << pp.y;
  EXPECT_LT(luminance(frame().at(int(po.x), int(po.y))), lit * 0.8f) << "its shadow reaches the floor in view";
}

TEST_P(RenderScreenshotInQuality, AMovingCasterShadowsWhereItIsNowOverTheKeptShadowMap) {
  // The casters that stand still stay in a kept map; one that moves is drawn over a
  // copy of it each frame: its shadow follows it, and none is left where it was.
  GameObject* pillar = engine_->find("Stone Pillar");
  GameObject* sun = engine_->find("Sun");
  ASSERT_TRUE(pillar && sun);
  const Vec3 d = sun->getComponent<Light>()->view().direction;
  const Vec3 spots[] = {{-5.0f, 1.5f, -5.0f}, {-1.5f, 1.5f, -5.0f}, {2.0f, 1.5f, -5.0f}, {-5.0f, 1.5f, -5.0f}};
  const auto shadowOf = [&](Vec3 mid) { return project(mid + d * (mid.y / -d.y)); };  // where its middle's falls
  engine_->runFrames(12);
  EXPECT_TRUE(render_->renderer()->stats().shadowMapKept) << "nothing moves: the kept map stands";
  float lit[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = shadowOf(spots[i]);
    lit[i] = luminance(frame().at(int(p.x), int(p.y)));
  }
  for (int i = 0; i < 4; ++i) {
    pillar->transform().setPosition(spots[i]);
    engine_->runFrames(1);
    const Image img = frame();
    const Vec2 now = shadowOf(spots[i]);
    EXPECT_LT(luminance(img.at(int(now.x), int(now.y))), lit[i] * 0.8f) << "step " << i << ": shadow under it now";
    if (i > 0) {
      const Vec2 before = shadowOf(spots[i - 1]);
      EXPECT_GT(luminance(img.at(int(before.x), int(before.y))), lit[i - 1] * 0.95f)
          << "step " << i << ": none left where it was";
    }
    EXPECT_TRUE(i == 0 || render_->renderer()->stats().shadowMapKept) << "step " << i << ": it is a moving caster";
  }
}

TEST_P(RenderScreenshotInQuality, AFlatUnlitVeilLooksAsThePatternedPathDrawsIt) {
  // An unlit material of one colour (no pattern, no trim) has a program of its own that
  // skips the pattern and trim work: its pixels must be the general path's, here given
  // a checker whose three colours are one.
  GameObject* block = engine_->find("Glass Block");
  ASSERT_TRUE(block);
  MeshRenderer* renderer = block->getComponent<MeshRenderer>();
  const Vec3 centre = block->transform().position();
  const Vec2 a = project(centre - Vec3(0.5f)), b = project(centre + Vec3(0.5f));
  const int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x)), y0 = int(std::min(a.y, b.y)),
            y1 = int(std::max(a.y, b.y));
  ASSERT_LT(x0 + 8, x1);
  ASSERT_LT(y0 + 8, y1);
  engine_->runFrames(2);
  const Vec3 glass = frame().at((x0 + x1) / 2, (y0 + y1) / 2);
  Material veil;
  veil.baseColor = Color(0.9f, 0.35f, 0.2f, 1.0f);
  veil.emissive = Color(0.1f, 0.2f, 0.05f, 1.0f);
  veil.opacity = 0.6f;
  veil.unlit = true;
  Material checker = veil;
  checker.pattern = Pattern::Checker;
  checker.secondaryColor = checker.accentColor = veil.baseColor;
  Image pictures[2];
  for (int i = 0; i < 2; ++i) {
    renderer->setMaterial(i == 0 ? &veil : &checker);
    engine_->runFrames(1);
    pictures[i] = frame();
  }
  EXPECT_GT(glm::length(pictures[0].at((x0 + x1) / 2, (y0 + y1) / 2) - glass), 0.1f) << "the veil is drawn";
  int differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (std::size_t(y) * std::size_t(kWidth) + std::size_t(x)) * 4 + std::size_t(c);
        differing += pictures[0].rgba[i] != pictures[1].rgba[i] ? 1 : 0;
      }
  EXPECT_EQ(differing, 0);
  renderer->setMaterial(nullptr);
}

TEST_P(RenderScreenshotInQuality, ChangingTheSkyIndexChangesTheSky) {
  engine_->runFrames(2);
  const Vec3 before = frame().at(kWidth / 2, 4);
  RenderEnvironment& env = render_->environment();
  const SkyMaterial* space = render_->assets().skies.at(6);
  ASSERT_NE(space, nullptr);
  env.setSky(space);
  env.updateEnvironmentLighting();
  engine_->runFrames(1);
  const Vec3 after = frame().at(kWidth / 2, 4);
  EXPECT_GT(glm::length(before - after), 0.3f);
  EXPECT_LT(luminance(after), luminance(before) * 0.5f) << "deep space is darker than an overcast sky";
  engine_->runFrames(3);  // low quality caches the new sky: it must not bring the old one back
  EXPECT_LT(glm::length(frame().at(kWidth / 2, 4) - after), 0.1f);
  ASSERT_TRUE(render_->saveScreenshot(RENDER_TEST_OUTPUT_DIR "/render_test_sky6" + suffix() + ".png"));
}

// Neither has a mesh: only what they do to the floor shows. Low quality passes on fewer
// glows; ones whose light cannot reach the picture never take the place of one that does.
TEST_P(RenderScreenshotInQuality, ContactShadowsDarkenAndGlowsTintTheFloorUnderThem) {
  const Vec3 floorA(-5.5f, 0.0f, -4.5f), floorB(5.5f, 0.0f, -4.5f);  // open floor, nothing near
  engine_->runFrames(2);
  const Vec2 pa = project(floorA), pb = project(floorB);
  const Vec3 a0 = frame().at(int(pa.x), int(pa.y)), b0 = frame().at(int(pb.x), int(pb.y));
  GameObject& body = engine_->createObject("Hovering Ball");
  body.transform().setPosition(floorA + Vec3(0.0f, 0.5f, 0.0f));  // resting on the floor
  body.transform().setLocalScale(Vec3(2.0f));                     // the radius follows the scale
  body.addComponent<ContactShadow>()->radius = 0.25f;
  GameObject& gem = engine_->createObject("Red Glow");
  gem.transform().setPosition(floorB + Vec3(0.0f, 0.3f, 0.0f));
  auto* glow = gem.addComponent<GlowLight>();
  glow->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
  glow->intensity = 3.0f;
  engine_->runFrames(1);
  const Vec3 a1 = frame().at(int(pa.x), int(pa.y)), b1 = frame().at(int(pb.x), int(pb.y));
  EXPECT_LT(luminance(a1), luminance(a0) * 0.8f) << "darker under the sphere";
  EXPECT_GT(b1.r, b0.r + 0.1f) << "redder under the glow";
  EXPECT_NEAR(b1.b, b0.b, 0.03f);
  body.transform().setPosition(floorA + Vec3(0.0f, 3.0f, 0.0f));  // high above: a faint shadow
  engine_->runFrames(1);
  EXPECT_GT(luminance(frame().at(int(pa.x), int(pa.y))), luminance(a1) + 0.05f);

  // Blue glows just behind the camera, all nearer to it than the red one.
  const CameraView cam = Camera::main(*engine_)->view();
  for (int i = 0; i < 5; ++i) {
    GameObject& behind = engine_->createObject("Glow Behind " + std::to_string(i));
    behind.transform().setPosition(cam.position - cam.forward() * (1.0f + 0.1f * float(i)));
    auto* g = behind.addComponent<GlowLight>();
    g->color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    g->range = 0.5f;
  }
  engine_->runFrames(1);
  EXPECT_GT(frame().at(int(pb.x), int(pb.y)).r, b0.r + 0.1f) << "still redder under the glow in view";
}

TEST_F(RenderScreenshot, ManyBlocksOfOneMaterialShareADrawCall) {
  engine_->runFrames(1);
  const int before = render_->renderer()->stats().drawCalls;
  for (int i = 0; i < 200; ++i) {
    GameObject& block = engine_->createObject("Extra Block " + std::to_string(i));
    const int row = i / 20, column = i % 20;
    block.transform().setPosition({float(column) - 10.0f, 0.5f, float(row) + 8.0f});
    auto* r = block.addComponent<MeshRenderer>();
    ASSERT_TRUE(r->setMesh("box"));
    ASSERT_TRUE(r->setMaterial("Stone"));
  }
  engine_->runFrames(1);
  const RendererStats& s = render_->renderer()->stats();
  EXPECT_GE(s.instances, 200);
  // Stone boxes were drawn already: 200 more add nothing to the colour pass or the shadow pass.
  EXPECT_EQ(s.drawCalls, before);
  EXPECT_GE(s.samples, 2) << "multisampled";
}

TEST_F(RenderScreenshot, ObjectsOutOfViewAreNotShaded) {
  engine_->runFrames(1);
  const int before = render_->renderer()->stats().instances;
  for (int i = 0; i < 50; ++i) {  // behind the camera
    GameObject& block = engine_->createObject("Hidden Block " + std::to_string(i));
    block.transform().setPosition({float(i) - 25.0f, 0.5f, -40.0f});
    auto* r = block.addComponent<MeshRenderer>();
    ASSERT_TRUE(r->setMesh("box"));
    ASSERT_TRUE(r->setMaterial("Wood"));
  }
  engine_->runFrames(1);
  EXPECT_EQ(render_->renderer()->stats().instances, before);
}

// A material out of view on the scene's first frame (a level's goal, far along its
// course) has its program built with the others, under the one compiler release: turned
// to later, it draws without building anything.
TEST_F(RenderScreenshot, AMaterialOutOfViewIsBuiltWithTheScenesFirstFrame) {
  GameObject& pad = engine_->createObject("Far Pad");
  pad.transform().setPosition({0.0f, 0.5f, -40.0f});  // behind the camera
  auto* r = pad.addComponent<MeshRenderer>();
  ASSERT_TRUE(r->setMesh("box"));
  ASSERT_TRUE(r->setMaterial("GoalPad"));  // hexagons: no other material here has them
  const std::uint64_t released = ShaderProgram::compilerReleases();
  engine_->runFrames(1);
  EXPECT_EQ(ShaderProgram::compilerReleases(), released + 1);
  const std::uint64_t built = ShaderProgram::programsBuilt();
  const int inViewAtFirst = render_->renderer()->stats().instances;
  GameObject* cam = engine_->find("Main Camera");
  ASSERT_TRUE(cam);
  cam->transform().setEulerAngles({10.0f, 180.0f, 0.0f});  // facing the pad
  engine_->runFrames(1);
  EXPECT_GT(render_->renderer()->stats().instances, 0);
  EXPECT_NE(render_->renderer()->stats().instances, inViewAtFirst) << "the camera turned to other things";
  EXPECT_EQ(ShaderProgram::programsBuilt(), built) << "turned to, the pad builds nothing";
  EXPECT_EQ(ShaderProgram::compilerReleases(), released + 1);
}

TEST_F(RenderScreenshot, LowQualityDrawsTheSceneSmallerAndThe2dLayerAtFullSize) {
  open(RenderQuality::Low, 0.5f);
  // A hard-edged panel in the 2D layer: drawn at full size, its edge stays one pixel sharp.
  const Rect panel{100.0f, 100.0f, 120.0f, 60.0f};
  render_->overlays().add(0, [&](Canvas2D& c, int, int) { c.fillRect(panel, Color(1.0f, 1.0f, 1.0f, 1.0f)); });
  engine_->runFrames(3);
  const RendererStats& s = render_->renderer()->stats();
  EXPECT_EQ(s.sceneWidth, kWidth / 2);
  EXPECT_EQ(s.sceneHeight, kHeight / 2);
  EXPECT_EQ(s.samples, 1);
  const Image img = frame();
  ASSERT_EQ(img.width, kWidth);
  const auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(kWidth) + std::size_t(x)) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  };
  const int y = int(panel.y + panel.h / 2);
  EXPECT_GT(luminance(pixel(int(panel.x), y)), 0.99f) << "first pixel inside the panel";
  EXPECT_LT(luminance(pixel(int(panel.x) - 1, y)), 0.9f) << "first pixel outside is the scene, not a blur of the panel";
  EXPECT_GT(luminance(pixel(int(panel.x + panel.w) - 1, y)), 0.99f);
  ASSERT_TRUE(render_->saveScreenshot(RENDER_TEST_OUTPUT_DIR "/render_test_low_half.png"));
}

TEST_F(RenderScreenshot, LowQualityDrawsRoundShapesWithFewerTriangles) {
  // The same objects in view at both qualities (no shadow pass to differ): low draws the
  // spheres, capsules and tori with their coarse forms.
  int triangles[2] = {};
  for (const RenderQuality q : {RenderQuality::High, RenderQuality::Low}) {
    open(q);
    engine_->find("Fireworks")->setActive(false);
    engine_->find("Sun")->getComponent<Light>()->shadows = false;
    engine_->runFrames(3);
    triangles[q == RenderQuality::Low] = render_->renderer()->stats().triangles;
  }
  EXPECT_GT(triangles[0], 0);
  EXPECT_LT(triangles[1], triangles[0]) << "high " << triangles[0] << ", low " << triangles[1];
  EXPECT_GT(triangles[1] * 2, triangles[0]) << "boxes and gems keep theirs";
}

TEST_F(RenderScreenshot, TheWindowGetsTheSamePictureAsAFrameImage) {
  // Low quality draws its last passes straight into the window; a kept frame image
  // (for screenshots of a visible window) must hold the same picture.
  std::vector<std::uint8_t> pictures[2];
  for (const int keep : {0, 1}) {
    open(RenderQuality::Low);
    render_->overlays().add(0, [](Canvas2D& c, int, int) {
      c.fillRoundedRect({40.0f, 40.0f, 200.0f, 80.0f}, 12.0f, Color(0.9f, 0.3f, 0.2f, 0.6f));
    });
    engine_->find("Fireworks")->setActive(false);  // its sparks are random
    render_->renderer()->keepFrameImage(keep == 1);
    engine_->runFrames(5);
    pictures[keep] = frame().rgba;
  }
  ASSERT_EQ(pictures[0].size(), std::size_t(kWidth) * kHeight * 4);
  ASSERT_EQ(pictures[1].size(), pictures[0].size());
  int differing = 0, largest = 0;
  for (std::size_t i = 0; i < pictures[0].size(); ++i)
    if (const int d = std::abs(int(pictures[0][i]) - int(pictures[1][i])); d > 0) {
      ++differing;
      largest = std::max(largest, d);
    }
  // Two runs of the scene differ in a few hundred values by themselves (nothing else).
  EXPECT_LT(differing, int(pictures[0].size() / 100)) << "largest difference " << largest;
}

TEST_F(RenderScreenshot, LowQualitySmoothsTheEdgesItMarksAsBlendingEveryPixelWould) {
  // Scaled, the edge smoothing blends only where a first pass marked an edge; where it
  // marked none the blend would have moved a pixel by less than 1/32.
  open(RenderQuality::Low, 0.5f);
  engine_->find("Fireworks")->setActive(false);  // its sparks are random
  std::vector<std::uint8_t> pictures[2];
  for (const bool everywhere : {false, true}) {
    render_->renderer()->smoothEveryPixel(everywhere);
    engine_->runFrames(everywhere ? 1 : 5);
    pictures[everywhere] = frame().rgba;
  }
  ASSERT_EQ(pictures[0].size(), pictures[1].size());
  int apart = 0, largest = 0;
  for (std::size_t i = 0; i < pictures[0].size(); ++i)
    if (const int d = std::abs(int(pictures[0][i]) - int(pictures[1][i])); d > 0) {
      apart += d > 10 ? 1 : 0;
      largest = std::max(largest, d);
    }
  // Unblended edges would leave thousands of values apart, by up to half their step.
  // (The moved caster leaves a few values a little apart; a missing sky, thousands.)
  EXPECT_LT(apart, 40) << "largest difference " << largest;
}

TEST_F(RenderScreenshot, LowQualitySkyFollowsATurningCamera) {
  // The cached sky must match the sky drawn directly, before and after a turn.
  open(RenderQuality::Low);
  GameObject* cam = engine_->find("Main Camera");
  ASSERT_TRUE(cam);
  engine_->runFrames(4);
  const Vec3 cached = frame().at(kWidth / 2, 4);
  cam->transform().setEulerAngles({-60.0f, 0.0f, 0.0f});  // up into the sky
  engine_->runFrames(1);
  const Vec3 turned = frame().at(kWidth / 2, kHeight / 2);
  engine_->runFrames(4);
  const Vec3 turnedCached = frame().at(kWidth / 2, kHeight / 2);
  EXPECT_GT(glm::length(turned - cached), 0.05f) << "the zenith differs from the horizon";
  EXPECT_LT(glm::length(turnedCached - turned), 0.03f) << "the cache holds the turned sky, not the old one";
  open(RenderQuality::High);
  cam = engine_->find("Main Camera");
  cam->transform().setEulerAngles({-60.0f, 0.0f, 0.0f});
  engine_->runFrames(2);
  EXPECT_LT(glm::length(frame().at(kWidth / 2, kHeight / 2) - turnedCached), 0.05f) << "same sky as high quality";
}

TEST_F(RenderScreenshot, LowQualitySkyStaysCachedUnlessTheCameraTurnsVisibly) {
  // Following the ball moves the camera without turning it, yet its rotation comes back
  // from rounded positions a hair different each frame: that must not redraw the sky.
  open(RenderQuality::Low);
  GameObject* cam = engine_->find("Main Camera");
  ASSERT_TRUE(cam);
  const Vec3 start = cam->transform().position(), angles = cam->transform().eulerAngles();
  engine_->runFrames(3);
  ASSERT_TRUE(render_->renderer()->stats().skyFromCache);
  for (int i = 1; i <= 12; ++i) {
    cam->transform().setPosition(start + Vec3(37.31f, 0.17f, -91.7f) * float(i));
    engine_->runFrames(1);
    EXPECT_TRUE(render_->renderer()->stats().skyFromCache) << "moved " << i << " times without turning";
  }
  struct Turn {
    float degrees;
    bool cached;  // on the frame of the turn
  };
  for (const Turn t : {Turn{0.001f, true}, Turn{0.5f, false}}) {
    cam->transform().setEulerAngles(angles + Vec3(0.0f, t.degrees, 0.0f));
    engine_->runFrames(1);
    EXPECT_EQ(render_->renderer()->stats().skyFromCache, t.cached) << t.degrees << " degrees";
    cam->transform().setEulerAngles(angles);
    engine_->runFrames(3);
  }
}

TEST_F(RenderScreenshot, LowQualityCachedSkyLooksAsTheSkyDrawnDirectly) {
  // The cached sky stands in for the clear, under the scene and its glass: a frame from
  // the cache must be the frame that drew the sky itself, even where the frame before it
  // showed no sky.
  open(RenderQuality::Low);
  engine_->find("Fireworks")->setActive(false);  // its sparks are random
  GameObject* cam = engine_->find("Main Camera");
  ASSERT_TRUE(cam);
  cam->transform().setEulerAngles(cam->transform().eulerAngles() + Vec3(-20.0f, 0.0f, 0.0f));  // more sky
  engine_->runFrames(4);
  ASSERT_TRUE(render_->renderer()->stats().skyFromCache);
  cam->transform().setEulerAngles(cam->transform().eulerAngles() + Vec3(0.0f, 1.0f, 0.0f));
  engine_->runFrames(1);
  ASSERT_FALSE(render_->renderer()->stats().skyFromCache) << "a turn draws the sky itself";
  const Image direct = frame();
  // A frame with the pillar up in the sky, so the pixels the sky shows next were not sky.
  GameObject* pillar = engine_->find("Stone Pillar");
  ASSERT_TRUE(pillar);
  const Vec3 at = pillar->transform().position();
  pillar->transform().setPosition(at + Vec3(0.0f, 3.0f, 0.0f));
  engine_->runFrames(1);
  pillar->transform().setPosition(at);
  engine_->runFrames(1);
  ASSERT_TRUE(render_->renderer()->stats().skyFromCache) << "held still, the sky comes from the cache";
  const Image cached = frame();
  ASSERT_EQ(direct.rgba.size(), cached.rgba.size());
  int apart = 0, largest = 0;
  for (std::size_t i = 0; i < direct.rgba.size(); ++i)
    if (const int d = std::abs(int(direct.rgba[i]) - int(cached.rgba[i])); d > 0) {
      apart += d > 30 ? 1 : 0;
      largest = std::max(largest, d);
    }
  // (The moved caster leaves a few values a little apart; a missing sky, thousands.)
  EXPECT_LT(apart, 40) << "largest difference " << largest;
  // Not a blank pair: the sky at the top, the lit scene below it.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < cached.rgba.size(); i += std::size_t(4) * 97)
    colours.insert(std::uint32_t(cached.rgba[i] >> 3) << 10 | std::uint32_t(cached.rgba[i + 1] >> 3) << 5 |
                   (cached.rgba[i + 2] >> 3));
  EXPECT_GT(colours.size(), 30u);
}

TEST_F(RenderScreenshot, LowQualityCachedStarsKeepTwinklingWhereTheSkyShows) {
  // The cached sky's animated rows are drawn again band by band behind the opaque
  // pass: the stars in view twinkle on, the floor in front of the sky stays as it is.
  open(RenderQuality::Low);
  RenderEnvironment& env = render_->environment();
  const SkyMaterial* space = render_->assets().skies.at(6);  // stars over a nebula
  ASSERT_NE(space, nullptr);
  env.setSky(space);
  env.updateEnvironmentLighting();
  engine_->runFrames(4);
  ASSERT_TRUE(render_->renderer()->stats().skyFromCache);
  const Image first = frame();
  engine_->runFrames(2 * 16 + 1);  // every band at least twice
  ASSERT_TRUE(render_->renderer()->stats().skyFromCache);
  const Image later = frame();
  const auto changed = [&](int y0, int y1, int x0, int x1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (std::size_t(y) * std::size_t(kWidth) + std::size_t(x)) * 4;
        for (int c = 0; c < 3; ++c) n += std::abs(int(first.rgba[i + c]) - int(later.rgba[i + c])) > 6 ? 1 : 0;
      }
    return n;
  };
  // The top corners (the fireworks fly in between).
  EXPECT_GT(changed(0, 40, 0, 150) + changed(0, 40, kWidth - 150, kWidth), 20)
      << "stars in the sky above the floor twinkle";
  EXPECT_EQ(changed(kHeight - 60, kHeight - 10, kWidth / 4, kWidth * 3 / 4), 0) << "the floor is not drawn over";
}

// A cover over the whole frame (a fade at its height, a full-screen menu) hides the
// scene, which is then not drawn; anything less than an opaque, square-cornered,
// unclipped cover of every pixel leaves it drawn. The cover shows either way.
// A launch's first frames are a splash in the 2D layer alone: the first builds only what
// it draws, the covered frames after it make the 3D passes' targets and programs ready,
// and the first frame that shows the scene draws it whole.
TEST_P(RenderScreenshotInQuality, CoveredFramesReadyTheScenePassesAheadOfTheFirstFrameThatShowsThem) {
  Renderer& renderer = *render_->renderer();
  const std::uint64_t atStart = ShaderProgram::programsBuilt();
  EXPECT_FALSE(renderer.readyAhead());
  const OverlayId cover = render_->overlays().add(0, [](Canvas2D& canvas, int w, int h) {
    canvas.fillRect({0, 0, float(w), float(h)}, Color(0.1f, 0.1f, 0.3f, 1.0f));
  });
  engine_->runFrames(1);
  EXPECT_EQ(ShaderProgram::programsBuilt(), atStart + 1) << "the cover's own program, and no other";
  EXPECT_FALSE(renderer.readyAhead());
  for (int i = 0; i < 10 && !renderer.readyAhead(); ++i) engine_->runFrames(1);
  EXPECT_TRUE(renderer.readyAhead()) << "ready within a few covered frames";

  render_->overlays().remove(cover);
  engine_->runFrames(1);
  EXPECT_GT(renderer.stats().instances, 0);
  const Image img = frame();
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < img.rgba.size(); i += std::size_t(4) * 97)
    colours.insert(std::uint32_t(img.rgba[i] >> 3) << 10 | std::uint32_t(img.rgba[i + 1] >> 3) << 5 |
                   (img.rgba[i + 2] >> 3));
  EXPECT_GT(colours.size(), 60u) << "the scene, lit, on its first frame";

  // The 2D layer's other kinds were made under the cover too: a panel drawing them later
  // builds nothing.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  const TextureId image = renderer.createTexture(1, 1, white);
  render_->overlays().add(0, [image](Canvas2D& canvas, int, int) {
    canvas.fillSoftShadow({20, 20, 120, 60}, 8.0f, 6.0f, Color(0.0f, 0.0f, 0.0f, 0.5f));
    canvas.fillGradient({20, 20, 120, 60}, Color(1.0f, 0.5f, 0.2f, 1.0f), Color(0.2f, 0.5f, 1.0f, 1.0f));
    canvas.strokeRoundedRect({20, 100, 120, 60}, 8.0f, 2.0f, Color(1.0f));
    canvas.drawImage(image, {160, 20, 32, 32});
  });
  const std::uint64_t built = ShaderProgram::programsBuilt();
  engine_->runFrames(1);
  EXPECT_EQ(ShaderProgram::programsBuilt(), built) << "a panel's shadow, gradient, outline and image";
}

// Straight into a scene, with no splash to make them under, the passes are made at once.
TEST_P(RenderScreenshotInQuality, ScenePassesMadeReadyAtOnceBeforeAnyFrame) {
  Renderer& renderer = *render_->renderer();
  EXPECT_FALSE(renderer.readyAhead());
  render_->readyScenePasses();
  EXPECT_TRUE(renderer.readyAhead());
  const std::uint64_t built = ShaderProgram::programsBuilt();
  render_->readyScenePasses();
  EXPECT_EQ(ShaderProgram::programsBuilt(), built) << "made once";
  engine_->runFrames(1);
  EXPECT_GT(renderer.stats().instances, 0);
}

TEST_P(RenderScreenshotInQuality, ASceneUnderAWholeFrameCoverIsNotDrawn) {
  struct Case {
    const char* name;
    Rect rect;
    float radius, alpha;
    bool clipped, sceneDrawn;
  };
  const float w = float(kWidth), h = float(kHeight);
  const Case cases[] = {
      {"opaque over every pixel", {0, 0, w, h}, 0.0f, 1.0f, false, false},
      {"larger than the frame", {-10, -10, w + 20, h + 20}, 0.0f, 1.0f, false, false},
      {"nearly opaque", {0, 0, w, h}, 0.0f, 0.98f, false, true},
      {"a pixel short", {0, 0, w - 1, h}, 0.0f, 1.0f, false, true},
      {"rounded corners", {0, 0, w, h}, 12.0f, 1.0f, false, true},
      {"clipped to half", {0, 0, w, h}, 0.0f, 1.0f, true, true},
  };
  const Color cover(0.8f, 0.1f, 0.1f, 1.0f);
  engine_->runFrames(2);
  const int instancesInView = render_->renderer()->stats().instances;
  ASSERT_GT(instancesInView, 0);
  for (const Case& c : cases) {
    const OverlayId id = render_->overlays().add(0, [&](Canvas2D& canvas, int, int) {
      if (c.clipped) canvas.pushClip({0, 0, w / 2, h});
      canvas.fillRoundedRect(c.rect, c.radius, Color(Vec3(cover), c.alpha));
      if (c.clipped) canvas.popClip();
    });
    engine_->runFrames(1);
    EXPECT_EQ(render_->renderer()->stats().instances > 0, c.sceneDrawn) << c.name;
    const Vec3 middle = frame().at(kWidth / 4, kHeight / 2);
    EXPECT_GT(middle.r, 0.85f) << c.name << ": the cover shows (colours are encoded for display)";
    EXPECT_LT(middle.g, 0.4f) << c.name;
    render_->overlays().remove(id);
  }
  engine_->runFrames(1);
  EXPECT_EQ(render_->renderer()->stats().instances, instancesInView) << "uncovered, the scene is drawn again";
}

}  // namespace
}  // namespace gr
