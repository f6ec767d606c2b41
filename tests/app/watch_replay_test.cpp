// "Watch replay" from the awards screen: the run just finished plays in the game's own
// window, and the game then goes on where it was (its awards screen still up, drawing
// again, the current engine again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "autopilot/autopilot_route.h"
#include "game_runner.h"
#include "menus/awards_controller.h"
#include "menus/replay_theatre.h"
#include "menus/watch_replay_button.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_subsystem.h"
#include "process_temp_dir.h"
#include "replay_playback.h"
#include "run_recorder.h"

namespace gr::app {
namespace {

TEST(WatchReplay, TheRunJustFinishedPlaysInTheGamesWindowAndTheGameGoesOn) {
  // An off-screen window and no sound device, unless the caller chose others.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  registerAllComponents();
  const std::filesystem::path dir = gr::test::freshProcessTempDir("gemroll-watch-");
  Options o;
  o.width = 160;
  o.height = 90;
  o.mute = true;
  o.ads = "off";
  o.dataDir = (dir / "data").string();
  o.replaySpeed = 4.0;  // keeps the test short
  Engine engine(EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = false});
  auto prefs = PrefsStore::openInMemory();
  ASSERT_EQ(prepareEngine(engine, o, *prefs), 0);
  auto* render = engine.subsystem<RenderSubsystem>();
  engine.addSubsystem<RunRecorder>(engine, o.dataDir, render->width(), render->height());
  auto* recorder = engine.subsystem<RunRecorder>();
  engine.setService<game::ReplayTheatre>(recorder);
  game::AutopilotSwitch autopilot;
  autopilot.enabled = true;
  engine.setService<game::AutopilotSwitch>(&autopilot);
  ASSERT_TRUE(engine.scenes().loadScene("1"));
  for (int f = 0; f < 60 * 30 && !recorder->hasFinishedRun(); ++f) engine.runFrame(1.0 / 60.0);
  ASSERT_TRUE(recorder->hasFinishedRun()) << "the autoplayed run did not complete the level";
  engine.runFrame(1.0 / 60.0);
  auto* button = engine.findObjectOfType<game::WatchReplayButton>();
  ASSERT_NE(button, nullptr) << "the awards screen offers the replay";
  button->WatchOnClick();
  const Replay* run = recorder->takeWatchRequest();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(recorder->takeWatchRequest(), nullptr) << "one click, one playback";

  std::string error;
  EXPECT_TRUE(watchReplay(*run, o, engine.contentDir(), render->window(), error)) << error;
  engine.makeCurrent();
  EXPECT_TRUE(recorder->hasFinishedRun()) << "the run can be watched again";
  EXPECT_NE(engine.findObjectOfType<game::AwardsController>(), nullptr);
  engine.runFrame(1.0 / 60.0);
  EXPECT_TRUE(render->saveScreenshot((dir / "after.png").string())) << "the game draws in its window again";
}

}  // namespace
}  // namespace gr::app
