// services_screenshot_test.cpp -- the house ads and the leaderboard screen drawn over
// the real main menu, off-screen (EGL on llvmpipe, no display): each is saved as a PNG
// beside the test binary for a look, and a few pixels are checked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "command_line.h"
#include "modules.h"
#include "platform/ads/ads_subsystem.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "services/game_services_controller.h"
#include "services/services_setup.h"
#include "vocabulary/global_constants.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;

struct Frame {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  gr::Vec3 at(float fx, float fy) const {  // a 5x5 mean at a fraction of the size, from the top-left
    const int x = static_cast<int>(fx * static_cast<float>(width)),
              y = static_cast<int>(fy * static_cast<float>(height));
    gr::Vec3 sum(0.0f);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = std::clamp(x + dx, 0, width - 1), py = std::clamp(y + dy, 0, height - 1);
        const std::uint8_t* p =
            &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4];
        sum += gr::Vec3(p[0], p[1], p[2]) / 255.0f;
      }
    return sum / 25.0f;
  }
};

float luminance(gr::Vec3 c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class ServicesScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dataDir_ = std::filesystem::temp_directory_path() / ("gemroll-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    gr::app::registerAllComponents();
    engine_ = std::make_unique<gr::Engine>(gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
    prefs_ = gr::PrefsStore::openInMemory();
    prefs_->setInt(game::GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 4);
    prefs_->setInt(game::GlobalConstants::HIGH_SCORE, 48250);
    engine_->setService<gr::PrefsStore>(prefs_.get());
    gr::app::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.screenshot = (std::filesystem::path(SERVICES_SHOT_DIR) / "services_last_frame.png").string();
    o.mute = true;
    o.dataDir = dataDir_.string();
    ASSERT_EQ(gr::app::addSubsystems(*engine_, o), 0);
    ASSERT_TRUE(game::installHouseAdContent(*engine_));
    ASSERT_TRUE(engine_->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));
    ASSERT_TRUE(engine_->scenes().loadScene(game::GlobalConstants::SPLASH_SCREEN));
    run(3.0);  // the home scene opens the main menu over itself
    ASSERT_NE(engine_->scenes().sceneByName(game::GlobalConstants::MAIN_MENU), nullptr);
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Frames of a tenth of a second: drawing on llvmpipe is what costs here.
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10.0 + 0.5); i < n; ++i) engine_->runFrame(0.1);
  }
  // Moves the ad on screen on by `seconds` of its own clock, then draws one frame.
  void age(double seconds) {
    ads().provider().advance(seconds);
    run(0.1);
  }
  gr::RenderSubsystem& render() { return *engine_->subsystem<gr::RenderSubsystem>(); }
  gr::AdsSubsystem& ads() { return *engine_->subsystem<gr::AdsSubsystem>(); }
  Frame shoot(const std::string& name) {
    Frame f;
    if (!render().renderer()) return f;
    EXPECT_TRUE(render().renderer()->readPixels(f.rgba, f.width, f.height));
    const std::string path = (std::filesystem::path(SERVICES_SHOT_DIR) / name).string();
    const gr::Result r = render().saveScreenshot(path);
    EXPECT_TRUE(r) << r.message();
    return f;
  }
  void show(const std::string& placement) {
    for (int i = 0; i < 100 && !ads().isReady(placement); ++i) run(0.1);
    ASSERT_TRUE(ads().isReady(placement));
    ads().show(placement);
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<gr::PrefsStore> prefs_;
  std::unique_ptr<gr::Engine> engine_;
};

TEST_F(ServicesScreenshots, EachAdKindCoversTheMenuWithItsCard) {
  const Frame menu = shoot("services_main_menu.png");

  show("display");
  run(0.5);
  const Frame display = shoot("ad_display.png");
  // The card hides the menu: its backdrop is the card's deep blue, far from the menu's picture.
  const gr::Vec3 corner = display.at(0.02f, 0.5f);
  EXPECT_LT(luminance(corner), 0.2f);
  EXPECT_GT(corner.b, corner.r);
  const gr::Vec3 badge = display.at(0.065f, 0.085f);  // the gold "AD" pill
  EXPECT_GT(badge.r, 0.85f);
  EXPECT_LT(badge.b, 0.65f);
  EXPECT_GT(glm::length(display.at(0.5f, 0.5f) - menu.at(0.5f, 0.5f)), 0.05f);
  age(2.0);
  ads().pressClose();
  run(0.2);

  show("video");
  run(0.3);
  shoot("ad_video.png");
  age(5.0);
  shoot("ad_video_closable.png");
  ads().pressClose();
  run(0.2);

  show("rewardedVideo");
  run(0.2);
  age(2.8);
  const Frame rewarded = shoot("ad_rewarded_video.png");
  // Three seconds into ten: the progress bar is filled on its left, not on its right.
  const gr::Vec3 filled = rewarded.at(0.12f, 0.9525f), empty = rewarded.at(0.85f, 0.9525f);
  EXPECT_GT(luminance(filled), luminance(empty) + 0.15f);
  ads().pressClose();
  run(0.2);
  EXPECT_EQ(engine_->find("House Ad"), nullptr);
}

TEST_F(ServicesScreenshots, TheLeaderboardOpensOverTheMenuFromItsButton) {
  const Frame menu = shoot("services_main_menu.png");
  // The player is signed in, as a game-services controller does when it first runs.
  game::GameServicesController::AuthenticateUser();
  run(0.1);
  gr::UiSystem* ui = gr::UiSystem::of(*engine_);
  gr::GameObject* button = engine_->find("Main Menu/Menu/Buttons/High Score");
  ASSERT_NE(button, nullptr);
  ui->layout(*engine_);
  const gr::Vec2 at = ui->nodeOf(*button)->screen.centre();
  engine_->pushEvent({.kind = gr::PlatformEvent::Kind::PointerDown, .x = at.x, .y = at.y});
  engine_->pushEvent({.kind = gr::PlatformEvent::Kind::PointerUp, .x = at.x, .y = at.y});
  run(0.3);
  ASSERT_NE(engine_->find("Leaderboard Screen/Panel/Row 1"), nullptr) << "the high score was posted and is listed";
  const Frame board = shoot("leaderboard.png");
  // The game shows through, dimmed, beside the panel.
  EXPECT_LT(luminance(board.at(0.1f, 0.5f)), luminance(menu.at(0.1f, 0.5f)) * 0.5f + 0.01f);
  EXPECT_NE(engine_->find("Leaderboard Screen/Panel/Best"), nullptr);
}

}  // namespace
