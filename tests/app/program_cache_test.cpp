// program_cache_test.cpp -- the renderer keeps what it compiled across scene loads:
// a level opened a second time, after another, draws without building a program.
// Off-screen (EGL on llvmpipe, no display), at a small size to stay cheap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "command_line.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/shader_program.h"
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

TEST(ProgramCache, ALevelOpenedAgainCompilesNothing) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  gr::app::registerAllComponents();
  gr::Engine engine(gr::EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
  auto prefs = gr::PrefsStore::openInMemory();
  engine.setService<gr::PrefsStore>(prefs.get());
  gr::app::Options o;
  o.width = 320;
  o.height = 180;
  o.mute = true;
  o.dataDir = gr::test::freshProcessTempDir("program-cache").string();
  ASSERT_EQ(gr::app::addSubsystems(engine, o), 0);
  ASSERT_TRUE(engine.scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));

  const std::uint64_t atStart = gr::ShaderProgram::programsBuilt();
  openAndDraw(engine, "In The Beginning");
  const std::uint64_t afterFirst = gr::ShaderProgram::programsBuilt();
  EXPECT_GT(afterFirst, atStart) << "the level's materials need programs of their own";
  openAndDraw(engine, "Gem Collecting");
  const std::uint64_t afterSecond = gr::ShaderProgram::programsBuilt();
  openAndDraw(engine, "In The Beginning");
  EXPECT_EQ(gr::ShaderProgram::programsBuilt(), afterSecond);
  openAndDraw(engine, "Gem Collecting");
  EXPECT_EQ(gr::ShaderProgram::programsBuilt(), afterSecond);
}

}  // namespace
