// game_runner.cpp -- one run of the game: engine, subsystems, first scene, frame loop.
#include "game_runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "autopilot/autopilot_route.h"
#include "content_dir.h"
#include "frame_pacing.h"
#include "frame_stats.h"
#include "launch_preparation.h"
#include "level_cycle.h"
#include "level_report.h"
#include "level_tool.h"
#include "modules.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_command.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/font_library.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/sdl_window.h"
#include "presentation/music_and_skybox.h"
#include "replay_files.h"
#include "replay_playback.h"
#include "route_recording.h"
#include "run_recorder.h"
#include "startup_timeline.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/pref_keys.h"

namespace gr::app {

namespace {

std::string firstScene(const Options& o, Engine& engine) {
  if (!o.scene.empty()) return o.scene;
  if (!o.level.empty()) return o.level;
  (void)engine;
  return "0";
}

// --seconds counts paused time too: a level that opens on a tip card waiting for a tap
// stands its game clock still, and a run bounded by it would never end.
bool outOfTime(const Options& o, const Engine& engine) {
  if (engine.quitRequested() || !engine.scenes().contentFault().empty()) return true;
  if (o.frames >= 0 && engine.time().frameCount >= static_cast<std::uint64_t>(o.frames)) return true;
  return o.seconds >= 0 && engine.time().realtimeSinceStartup >= o.seconds;
}

// With --loop a finished level run gives way to the next level with a route.
bool finished(const Options& o, Engine& engine, std::unique_ptr<LevelReport>& report, LevelCycle* cycle) {
  if (outOfTime(o, engine)) return true;
  if (!report || !report->finished()) return false;
  const int next = cycle ? cycle->openNext() : -1;
  if (next < 0) return true;
  report = std::make_unique<LevelReport>(engine, next);
  return false;
}

// The run just finished, watched when the awards screen asked: the game lends its window
// and waits, as it was, until the replay is over. Whether it waited.
bool watchIfAsked(const Options& o, Engine& engine, RunRecorder* recorder) {
  const Replay* run = recorder ? recorder->takeWatchRequest() : nullptr;
  if (!run) return false;
  auto* render = engine.subsystem<RenderSubsystem>();
  std::string error;
  if (!watchReplay(*run, o, engine.contentDir(), render->window(), error))
    std::fprintf(stderr, "gemroll: %s\n", error.c_str());
  engine.makeCurrent();
  return true;
}

// Runs frames until the options, a quit or the level report say stop. Frame costs are
// measured only when a report will show them.
void loop(const Options& o, Engine& engine, std::unique_ptr<LevelReport>& report, FrameStats* stats) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::unique_ptr<LevelCycle> cycle = o.loop ? std::make_unique<LevelCycle>(engine) : nullptr;
  // An autoplayed route steps the fixed frame time in a window too: the ball then takes
  // the headless run's path frame for frame whatever a frame costs to draw, so windowed
  // measurements and soaks follow the route the tests check.
  const bool fixedClock = engine.headless() || o.autoplay;
  while (!finished(o, engine, report, cycle.get())) {
    const auto now = Clock::now();
    const double dt = fixedClock ? engine.config().fixedFrameTime : std::chrono::duration<double>(now - last).count();
    last = now;
    if (stats) stats->beginFrame();
    engine.runFrame(dt);
    if (stats) stats->endFrame(engine.phases());
    if (auto* timeline = engine.service<StartupTimeline>()) timeline->afterFrame(engine);
    if (report) report->afterFrame();
    if (watchIfAsked(o, engine, engine.subsystem<RunRecorder>())) last = Clock::now();
    if (engine.headless()) continue;
    // The renderer waits for the display; this only keeps a run without vsync from spinning.
    const auto frameEnd = now + std::chrono::microseconds(1000000 / std::max(1, engine.time().targetFrameRate));
    if (o.screenshot.empty() && framePaced(engine.scenes(), engine.time().frameCount) && Clock::now() < frameEnd)
      std::this_thread::sleep_until(frameEnd);
  }
}

std::optional<std::string> contentDir(const Options& o) {
  std::string error;
  auto dir = findContentDir(contentSearchFor(o.contentDir), error);
  if (!dir) std::fprintf(stderr, "gemroll: %s\n", error.c_str());
  return dir;
}

// A data folder given on the command line that is a file is a mistake to report, not
// a reason to play without saving.
bool dataDirIsUsable(const Options& o) {
  std::error_code ec;
  if (o.dataDir.empty() || !std::filesystem::exists(o.dataDir, ec) || std::filesystem::is_directory(o.dataDir, ec))
    return true;
  std::fprintf(stderr, "gemroll: --data-dir %s is not a folder\n", o.dataDir.c_str());
  return false;
}

int runSubcommand(const Options& o) {
  const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  const std::vector<std::string> rest(o.subcommand.begin() + 1, o.subcommand.end());
  if (o.subcommand[0] == "prefs") return runPrefsCommand(rest, dataDir, game::PrefKeys::knownType);
  const auto content = contentDir(o);
  if (o.subcommand[0] == "level") return content ? runLevelTool(o, *content) : 2;
  return content ? runSoundSubcommand(rest, *content) : 2;
}

// The window, opened on the main thread while a worker reads what needs none, and what
// the worker read. 0, or the exit code when the window cannot open.
struct Launch {
  std::shared_ptr<SdlWindow> window;  // none headless
  LaunchParts parts;
};
int launch(const Options& o, const std::string& content, const std::string& dataDir, StartupTimeline& timeline,
           Launch& out) {
  LaunchPreparation preparation(content, dataDir, !o.headless);
  std::string windowError;
  if (!o.headless) {
    out.window = RenderSubsystem::openWindow(renderConfigFor(o, content, false), windowError);
    if (out.window) {
      const SdlWindow::OpeningSteps& steps = out.window->openingSteps();
      timeline.part("video", steps.videoMs);
      timeline.part("GL library", steps.libraryMs);
      timeline.part("window", steps.windowMs);
      timeline.part("context", steps.contextMs);
    }
    timeline.mark("window");
  }
  out.parts = preparation.take();
  for (const auto& [what, ms] : out.parts.costs) timeline.part(what, ms);
  // Alongside the window this phase is only the wait for the worker; its parts are its own.
  timeline.mark("settings, render assets, sounds, fonts");
  if (!out.parts.prefsWarning.empty()) std::fprintf(stderr, "gemroll: %s\n", out.parts.prefsWarning.c_str());
  // Bad content is reported before a missing display (exit 2), as the subsystems check it.
  if (!out.window && !o.headless && out.parts.assets->error().empty()) {
    std::fprintf(stderr, "gemroll: %s\n", windowError.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// The engine's services and subsystems, and the scene list. 0, or the exit code.
int prepareEngine(Engine& engine, const Options& o, PrefsStore& prefs, Prepared prepared) {
  engine.setService<PrefsStore>(&prefs);
  // The player's own keys and buttons; an autoplayed route drives the defaults.
  if (!o.autoplay) game::loadStoredBindings(engine, prefs);
  if (Result r = engine.scenes().loadCatalogue(engine.contentDir() + "/scenes/catalogue.json"); !r) {
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
    if (o.scene.empty()) return 2;  // a test scene opened by name can do without the list
  }
  if (auto* timeline = engine.service<StartupTimeline>()) timeline->mark("key bindings and scene list");
  return addSubsystems(engine, o, std::move(prepared));
}

int writeRunOutputs(const Options& o, Engine& engine, const LevelReport* report, const FrameStats& stats) {
  int rc = 0;
  if (const std::string& fault = engine.scenes().contentFault(); !fault.empty()) {
    std::fprintf(stderr, "gemroll: %s\n", fault.c_str());
    rc = 2;
  }
  if (!o.screenshot.empty())
    if (auto* render = engine.subsystem<RenderSubsystem>(); render && !render->headless()) {
      if (Result r = render->saveScreenshot(o.screenshot); !r) {
        std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
        rc = 1;
      }
    }
  if (report && !o.report.empty())
    if (Result r = report->write(o.report, stats, engine.service<StartupTimeline>()); !r) {
      std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
      rc = 1;
    }
  return rc;
}

int run(const Options& o) {
  StartupTimeline timeline;
  timeline.mark("process start to main");
  if (!dataDirIsUsable(o)) return 2;
  if (!o.subcommand.empty()) return runSubcommand(o);
  const auto content = contentDir(o);
  if (!content) return 2;
  registerAllComponents();
  timeline.mark("components registered");
  if (!o.replay.empty()) return runReplay(o, *content);
  const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  Launch launched;
  if (int rc = launch(o, *content, dataDir, timeline, launched)) return rc;
  ReplayShelfOnDisk replays(dataDir);
  Engine engine(EngineConfig{.contentDir = *content, .headless = o.headless});
  engine.setService<game::ReplayShelf>(&replays);
  std::unique_ptr<PrefsStore> prefs = std::move(launched.parts.prefs);
  engine.setService<StartupTimeline>(&timeline);
  timeline.mark("engine");
  Prepared prepared{std::move(launched.window), std::move(launched.parts.fonts), std::move(launched.parts.sounds)};
  if (int rc = prepareEngine(engine, o, *prefs, std::move(prepared))) return rc;
  const auto* render = engine.subsystem<RenderSubsystem>();
  engine.addSubsystem<RunRecorder>(engine, dataDir, render->width(), render->height());
  engine.setService<game::ReplayTheatre>(engine.subsystem<RunRecorder>());
  // The first scene's song is rendered ahead on the audio feeder while the passes are made.
  game::prepareSceneSong(engine, engine.scenes().sceneNameOf(firstScene(o, engine)));
  // Straight into a scene, there is no splash under which to make the 3D passes ready.
  if (!o.scene.empty() || !o.level.empty()) {
    engine.subsystem<RenderSubsystem>()->readyScenePasses();
    timeline.mark("scene passes");
  }
  if (Result r = engine.scenes().loadScene(firstScene(o, engine)); !r) {
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
    return 2;
  }
  timeline.mark("first scene");
  game::AutopilotSwitch autopilot;
  autopilot.enabled = o.autoplay;
  autopilot.route = o.autoplayRoute;
  engine.setService<game::AutopilotSwitch>(&autopilot);
  // A recorded run ends with its level, like an autoplayed one.
  auto* recording = o.recordRoute.empty() ? nullptr : &engine.addSubsystem<RouteRecording>();
  std::unique_ptr<LevelReport> report;
  if (!o.report.empty() || o.autoplay || recording) report = std::make_unique<LevelReport>(engine);
  // Frame costs are measured only when a report will show them.
  std::unique_ptr<FrameStats> stats = o.report.empty() ? nullptr : std::make_unique<FrameStats>();
  loop(o, engine, report, stats.get());
  int rc = writeRunOutputs(o, engine, report.get(), stats ? *stats : FrameStats{});
  if (recording)
    if (Result r = recording->write(o.recordRoute); !r) {
      std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
      rc = 1;
    }
  prefs->save();
  return rc;
}

}  // namespace gr::app
