// program_cache_test.cpp -- the renderer keeps what it compiled across scene loads:
// a level opened a second time, after another, draws without building a program;
// programs that the last two scene sets did not draw are released, and built again
// (and drawn with) when a later scene needs them; and a level the game fades to has its programs made
// ready during the fade.
// Off-screen (EGL on llvmpipe, no display), at a small size to stay cheap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "command_line.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "presentation/level_changer.h"
#include "process_temp_dir.h"

namespace {

// Asks for the level as the game does (parsed off the main thread, swapped at the
// end of a frame) and draws until it is on screen, then a few frames more.
void openAndDraw(gr::Engine& engine, const char* level) {
  auto load = engine.scenes().loadSceneAsync(level);
  for (int i = 0; i < 100 && !load->isDone(); ++i) engine.runFrame(1.0 / 60.0);
  ASSERT_TRUE(load->isDone() && !load->failed()) << level << ": " << load->error;
  for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
}

// A windowed engine as the game builds it, with the catalogue loaded.
class ProgramCache : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    gr::app::registerAllComponents();
    engine_ = std::make_unique<gr::Engine>(gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
    gr::app::Options o;
    o.width = 320;
    o.height = 180;
    o.mute = true;
    o.dataDir = gr::test::freshProcessTempDir("program-cache").string();
    engine_->setService<gr::PrefsStore>(prefs.get());
    ASSERT_EQ(gr::app::addSubsystems(*engine_, o), 0);
    ASSERT_TRUE(engine_->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));
  }
  gr::Renderer& renderer() { return *engine_->subsystem<gr::RenderSubsystem>()->renderer(); }

  std::unique_ptr<gr::PrefsStore> prefs = gr::PrefsStore::openInMemory();
  std::unique_ptr<gr::Engine> engine_;
};

TEST_F(ProgramCache, ALevelOpenedAgainCompilesNothing) {
  const std::uint64_t atStart = gr::ShaderProgram::programsBuilt();
  openAndDraw(*engine_, "In The Beginning");
  const std::uint64_t afterFirst = gr::ShaderProgram::programsBuilt();
  EXPECT_GT(afterFirst, atStart) << "the level's materials need programs of their own";
  openAndDraw(*engine_, "Gem Collecting");
  const std::uint64_t afterSecond = gr::ShaderProgram::programsBuilt();
  openAndDraw(*engine_, "In The Beginning");
  EXPECT_EQ(gr::ShaderProgram::programsBuilt(), afterSecond);
  openAndDraw(*engine_, "Gem Collecting");
  EXPECT_EQ(gr::ShaderProgram::programsBuilt(), afterSecond);
}

// The pixels differ from one another: the frame drew a level, not a cleared screen.
bool drewSomething(gr::Renderer& r) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!r.readPixels(rgba, w, h) || rgba.size() < 8) return false;
  for (std::size_t i = 4; i < rgba.size(); ++i)
    if (rgba[i] != rgba[i % 4]) return true;
  return false;
}

TEST_F(ProgramCache, ProgramsTheLastTwoSceneSetsDidNotDrawAreReleasedAndBuiltAgainWhenNeeded) {
  renderer().keepFrameImage(true);
  openAndDraw(*engine_, "In The Beginning");
  const int firstLevelAlone = renderer().variantProgramsAlive();
  openAndDraw(*engine_, "Gem Collecting");
  openAndDraw(*engine_, "Cave In");
  openAndDraw(*engine_, "Hopper");
  // The first level's own programs went when the third level's set was replaced (its
  // bricks' pattern is held by none of the three).
  const std::uint64_t beforeReturn = gr::ShaderProgram::programsBuilt();
  openAndDraw(*engine_, "In The Beginning");
  EXPECT_GT(gr::ShaderProgram::programsBuilt(), beforeReturn) << "a program no recent scene drew is still kept";
  EXPECT_TRUE(drewSomething(renderer())) << "the level draws with the programs built again";
  EXPECT_GE(renderer().variantProgramsAlive(), firstLevelAlone);
  // The scene set before the last one keeps its programs: nothing is built for it.
  const std::uint64_t afterReturn = gr::ShaderProgram::programsBuilt();
  openAndDraw(*engine_, "Hopper");
  EXPECT_EQ(gr::ShaderProgram::programsBuilt(), afterReturn);
  EXPECT_TRUE(drewSomething(renderer()));
}

// Donut's patterns and sky are new after the first level: the fade builds them, and
// Donut's first frames build nothing.
TEST_F(ProgramCache, ALevelFadedToOpensOnProgramsWarmedDuringTheFade) {
  openAndDraw(*engine_, "In The Beginning");
  auto* changer = engine_->findObjectOfType<game::LevelChanger>();
  ASSERT_NE(changer, nullptr);
  const std::uint64_t beforeFade = gr::ShaderProgram::programsBuilt();
  changer->FadeToLevel("Donut");
  for (int i = 0; i < 600 && engine_->scenes().activeSceneName() != "Donut"; ++i) engine_->runFrame(1.0 / 60.0);
  ASSERT_EQ(engine_->scenes().activeSceneName(), "Donut");
  EXPECT_EQ(renderer().warmUpsPending(), 0u);
  const std::uint64_t atOpening = gr::ShaderProgram::programsBuilt();
  EXPECT_GT(atOpening, beforeFade) << "Donut needs programs In The Beginning did not";
  for (int i = 0; i < 3; ++i) engine_->runFrame(1.0 / 60.0);
  EXPECT_EQ(gr::ShaderProgram::programsBuilt(), atOpening);
  EXPECT_GT(renderer().stats().instances, 0);
}

// The compiler's own memory is given back once the programs a frame draws are built,
// and only then: idle frames release nothing, and a fade's warm-ups (one a frame) share
// one release after them, so a load builds the compiler's tables again once.
TEST_F(ProgramCache, TheCompilerIsReleasedOnceTheProgramsAreBuilt) {
  const std::uint64_t atStart = gr::ShaderProgram::compilerReleases();
  openAndDraw(*engine_, "In The Beginning");
  const std::uint64_t afterOpening = gr::ShaderProgram::compilerReleases();
  EXPECT_EQ(afterOpening, atStart + 1);
  for (int i = 0; i < 90; ++i) engine_->runFrame(1.0 / 60.0);
  EXPECT_EQ(gr::ShaderProgram::compilerReleases(), afterOpening) << "a frame that built nothing released the compiler";
  auto* changer = engine_->findObjectOfType<game::LevelChanger>();
  ASSERT_NE(changer, nullptr);
  const std::uint64_t builtBeforeFade = gr::ShaderProgram::programsBuilt();
  changer->FadeToLevel("Donut");
  for (int i = 0; i < 600 && engine_->scenes().activeSceneName() != "Donut"; ++i) engine_->runFrame(1.0 / 60.0);
  for (int i = 0; i < 90; ++i) engine_->runFrame(1.0 / 60.0);
  ASSERT_GT(gr::ShaderProgram::programsBuilt(), builtBeforeFade + 1) << "Donut warms more than one program";
  EXPECT_EQ(gr::ShaderProgram::compilerReleases(), afterOpening + 1);
}

// Warm-ups still queued when another level is asked for do not get in its way: it
// opens and draws, and the queue drains in its frames.
TEST_F(ProgramCache, ALevelLoadedWhileWarmUpsWaitOpensAndDraws) {
  openAndDraw(*engine_, "In The Beginning");
  engine_->scenes().prepareScene("Donut");
  for (int i = 0; i < 600 && renderer().warmUpsPending() == 0; ++i) engine_->runFrame(1.0 / 60.0);
  ASSERT_GT(renderer().warmUpsPending(), 1u);
  openAndDraw(*engine_, "Gem Collecting");
  EXPECT_EQ(engine_->scenes().activeSceneName(), "Gem Collecting");
  EXPECT_NE(engine_->find("Ball"), nullptr);
  EXPECT_GT(renderer().stats().instances, 0);
  for (int i = 0; i < 60 && renderer().warmUpsPending() > 0; ++i) engine_->runFrame(1.0 / 60.0);
  EXPECT_EQ(renderer().warmUpsPending(), 0u);
}

}  // namespace
