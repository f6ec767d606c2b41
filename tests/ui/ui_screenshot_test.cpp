// ui_screenshot_test.cpp -- draws "UI Test" off-screen at a 16:9 and a 20:9 screen,
// saves both pictures beside the test binary and checks what is where: the buttons
// in their colours, the disabled one greyed, the controls in their corners.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/platform_event.h"
#include "platform/input/input_registry.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

struct Shot {
  int width, height;
  friend void PrintTo(const Shot& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};

class UiScreenshot : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    registerForTests();
    registerRenderComponents();
    engine_ = std::make_unique<Engine>(EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
    RenderConfig config;
    config.window.width = GetParam().width;
    config.window.height = GetParam().height;
    config.window.hidden = true;
    config.window.vsync = false;
    config.contentDir = GEMROLL_CONTENT_DIR;
    std::string error;
    auto render = RenderSubsystem::create(config, error);
    ASSERT_TRUE(render) << error;
    render_ = render.get();
    engine_->addSubsystem(std::move(render));
    ui_ = &engine_->addSubsystem<UiSystem>();
    engine_->addSubsystem<InputRegistry>();
    Result r = engine_->scenes().loadScene("UI Test");
    ASSERT_TRUE(r) << r.message();
    engine_->runFrames(3);
    ASSERT_TRUE(render_->renderer()->readPixels(rgba_, w_, h_));
  }

  // Mean colour (0..1) of a 5x5 patch at the centre of a widget.
  Vec3 colourAt(const std::string& path, Vec2 offset = {0, 0}) {
    const UiNode* n = ui_->nodeOf(*engine_->find(path));
    EXPECT_NE(n, nullptr) << path;
    const Vec2 c = n ? n->screen.centre() + offset : Vec2(0.0f);
    Vec3 sum(0.0f);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = std::clamp(int(c.x) + dx, 0, w_ - 1), y = std::clamp(int(c.y) + dy, 0, h_ - 1);
        const std::uint8_t* p = &rgba_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4];
        sum += Vec3(p[0], p[1], p[2]) / 255.0f;
      }
    return sum / 25.0f;
  }
  static float saturation(Vec3 c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx > 0.0f ? (mx - mn) / mx : 0.0f;
  }

  std::unique_ptr<Engine> engine_;
  RenderSubsystem* render_ = nullptr;
  UiSystem* ui_ = nullptr;
  std::vector<std::uint8_t> rgba_;
  int w_ = 0, h_ = 0;
};

TEST_P(UiScreenshot, WidgetsAreDrawnWhereTheLayoutPutsThem) {
  const std::string file =
      std::string(UI_TEST_OUTPUT_DIR) + "/ui_test_" + std::to_string(w_) + "x" + std::to_string(h_) + ".png";
  ASSERT_TRUE(render_->saveScreenshot(file)) << file;
  ASSERT_EQ(w_, GetParam().width);
  // Beside their labels, the buttons show their own colours; the one that cannot be
  // clicked is greyed.
  const float k = ui_->nodeOf(*engine_->find("Canvas/Menu Card/Play"))->pixelScale;
  const Vec2 beside(150.0f * k, 0.0f);
  const Vec3 play = colourAt("Canvas/Menu Card/Play", beside);
  const Vec3 options = colourAt("Canvas/Menu Card/Options", beside);
  const Vec3 locked = colourAt("Canvas/Menu Card/Locked", beside);
  EXPECT_GT(play.g, play.r + 0.15f) << "the play button is green";
  EXPECT_GT(options.b, options.r + 0.2f) << "the options button is blue";
  EXPECT_LT(saturation(locked), 0.3f) << "the button that cannot be clicked is greyed";
  EXPECT_GT(saturation(options), 0.5f);
  // The joystick's knob (white) sits at its centre, the jump button is orange.
  const Vec3 knob = colourAt("Canvas/Controls/Joystick");
  EXPECT_GT(std::min({knob.r, knob.g, knob.b}), 0.75f);
  const Vec3 jump = colourAt("Canvas/Controls/Jump", {-90.0f * k, 0.0f});
  EXPECT_GT(jump.r, jump.b + 0.3f);
  // The controls sit in the bottom corners of any screen shape.
  const ScreenRect stick = ui_->nodeOf(*engine_->find("Canvas/Controls/Joystick"))->screen;
  const ScreenRect jumpRect = ui_->nodeOf(*engine_->find("Canvas/Controls/Jump"))->screen;
  EXPECT_LT(stick.x + stick.w, float(w_) * 0.3f);
  EXPECT_GT(jumpRect.x, float(w_) * 0.7f);
  EXPECT_GT(stick.y, float(h_) * 0.5f);

  // Held down: the button darkens and sinks, the knob follows the finger.
  const Vec2 at = ui_->nodeOf(*engine_->find("Canvas/Menu Card/Play"))->screen.centre();
  const Vec2 knobAt = stick.centre() + Vec2(60.0f * k, -40.0f * k);
  engine_->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PointerDown, .id = 1, .x = at.x, .y = at.y});
  engine_->pushEvent(
      PlatformEvent{.kind = PlatformEvent::Kind::PointerDown, .id = 2, .x = stick.centre().x, .y = stick.centre().y});
  engine_->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PointerMove, .id = 2, .x = knobAt.x, .y = knobAt.y});
  engine_->runFrames(10);
  ASSERT_TRUE(render_->renderer()->readPixels(rgba_, w_, h_));
  ASSERT_TRUE(render_->saveScreenshot(file.substr(0, file.size() - 4) + "_pressed.png"));
  const Vec3 pressed = colourAt("Canvas/Menu Card/Play", beside);
  EXPECT_LT(pressed.g, play.g * 0.9f) << "a held button is clearly darker";
  const Vec3 knobNow = colourAt("Canvas/Controls/Joystick", knobAt - stick.centre());
  EXPECT_GT(std::min({knobNow.r, knobNow.g, knobNow.b}), 0.75f) << "the knob is under the finger";
}

INSTANTIATE_TEST_SUITE_P(Screens, UiScreenshot, ::testing::Values(Shot{1280, 720}, Shot{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace gr::test
