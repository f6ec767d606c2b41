// replay_playback.cpp -- building the recorded run's starting point and stepping it.
#include "replay_playback.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "autopilot/autopilot_route.h"
#include "frame_stats.h"
#include "game_runner.h"
#include "level_report.h"
#include "menus/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/replay_player.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_subsystem.h"
#include "presentation/game_random.h"
#include "replay_controls.h"
#include "replay_files.h"

namespace gr::app {

namespace {

namespace fs = std::filesystem;

// The bar draws over the level's own UI.
constexpr int kBarOverlayOrder = 1000;
// How long the end of a watched run stays before the game comes back.
constexpr double kEndHoldSeconds = 2.0;
// What playFromStart returns when the player asked to see the run again.
constexpr int kRestart = -1;

// The recorded run's seed goes to the level load that starts it.
class ReplaySeed : public Subsystem {
 public:
  explicit ReplaySeed(std::uint32_t seed) : seed_(seed) {}
  void scenesReplaced(Engine& /*engine*/) override { game::seedRandom(seed_); }

 private:
  std::uint32_t seed_;
};

std::unique_ptr<PrefsStore> settingsStore(const Replay& replay) {
  auto prefs = PrefsStore::openInMemory();
  for (const auto& [key, value] : replay.settings) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) prefs->setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) prefs->setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) prefs->setString(key, *s);
  }
  return prefs;
}

// A folder of the playback's own for what the subsystems keep (the leaderboard cache).
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::string templ = (fs::temp_directory_path() / "gemroll-replay-XXXXXX").string();
    if (mkdtemp(templ.data())) path = templ;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// How a playback is shown: in a window with the bar (or re-simulated when null).
struct Watching {
  ReplayControls& controls;
  std::shared_ptr<SdlWindow> window;
  bool endsByItself = false;  // the game takes its window back after the end
};

// Full speed, every recorded frame, until the run, its report or --frames ends.
void resimulate(Engine& engine, ReplayPlayer& player, LevelReport* report, FrameStats& stats, long frames) {
  while (!player.finished() && !(report && report->finished()) &&
         (frames < 0 || player.played() < static_cast<std::size_t>(frames))) {
    stats.beginFrame();
    engine.runFrame(player.nextStep());
    stats.endFrame(engine.phases());
    if (report) report->afterFrame();
  }
}

// At the recorded pace times the chosen speed; paused or ended, only the window is served.
// Returns whether a restart was asked.
bool watch(Engine& engine, ReplayPlayer& player, const Watching& w, FrameStats& stats) {
  using Clock = std::chrono::steady_clock;
  auto* render = engine.subsystem<RenderSubsystem>();
  ReplayControls& controls = w.controls;
  auto serve = [&](const std::vector<PlatformEvent>& events) {
    controls.control(events, static_cast<float>(render->width()), static_cast<float>(render->height()));
  };
  auto last = Clock::now();
  double owed = 0.0;   // recorded seconds the playback is behind the wall clock
  double ended = 0.0;  // wall seconds since the run's end
  while (!controls.quit()) {
    if (controls.takeRestart()) return true;
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (controls.paused() || player.finished()) {
      if (player.finished() && w.endsByItself && (ended += elapsed) > kEndHoldSeconds) break;
      render->beginFrame(engine);
      serve(engine.takeEvents());
      render->render(engine);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      continue;
    }
    owed = std::min(owed + elapsed * controls.speed(), 0.25);
    int ran = 0;
    while (!player.finished() && (ran == 0 || owed >= player.nextStep()) && ran < 8) {
      owed -= player.nextStep();
      stats.beginFrame();
      engine.runFrame(player.nextStep());
      stats.endFrame(engine.phases());
      ++ran;
      serve(player.takeLiveEvents());
    }
    if (owed < 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(-owed / controls.speed()));
  }
  return false;
}

// One playback from the run's start: the exit code, or kRestart.
int playFromStart(const Replay& replay, const Options& o, const std::string& contentDir, const Watching* w) {
  Engine engine(EngineConfig{.contentDir = contentDir, .headless = o.headless});
  ScratchDir scratch;
  Options settings = o;
  settings.dataDir = scratch.path.string();
  if (replay.width > 0 && replay.height > 0) {
    settings.width = replay.width;
    settings.height = replay.height;
  }
  std::unique_ptr<PrefsStore> prefs = settingsStore(replay);
  if (int rc = prepareEngine(engine, settings, *prefs,
                             Prepared{.window = w ? w->window : nullptr, .fonts = nullptr, .sounds = nullptr}))
    return rc;
  if (const std::string why = replayMismatch(engine, replay); !why.empty()) {
    std::fprintf(stderr, "gemroll: replay: %s: %s\n", o.replay.c_str(), why.c_str());
    return 2;
  }
  engine.addSubsystem<ReplaySeed>(replay.seed);
  engine.setClock(replay.startClock);
  if (Result r = engine.scenes().loadScene(replay.scene); !r) {
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
    return 2;
  }
  game::AutopilotSwitch autopilot;  // off: the recorded events drive the ball
  engine.setService<game::AutopilotSwitch>(&autopilot);
  ReplayPlayer player(replay);
  engine.setFrameTap(&player);
  std::unique_ptr<LevelReport> report;
  if (!o.report.empty()) report = std::make_unique<LevelReport>(engine);
  FrameStats stats;
  bool restart = false;
  if (auto* render = engine.subsystem<RenderSubsystem>(); w && !render->headless()) {
    const OverlayId bar = render->overlays().add(kBarOverlayOrder, [&](Canvas2D& canvas, int width, int height) {
      w->controls.draw(canvas, static_cast<float>(width), static_cast<float>(height), player.finished());
    });
    if (o.screenshot.empty())
      restart = watch(engine, player, *w, stats);
    else
      resimulate(engine, player, report.get(), stats, o.frames);  // a picture of the bar as set
    render->overlays().remove(bar);
  } else {
    resimulate(engine, player, report.get(), stats, o.frames);
  }
  engine.setFrameTap(nullptr);
  return restart ? kRestart : writeRunOutputs(o, engine, report.get(), stats);
}

}  // namespace

int runReplay(const Options& o, const std::string& contentDir) {
  Replay replay;
  if (Result r = loadReplay(o.replay, replay); !r) {
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
    return 2;
  }
  ReplayControls controls;
  controls.setSpeed(o.replaySpeed);
  const Watching watching{.controls = controls, .window = nullptr};
  int rc = kRestart;
  while (rc == kRestart) rc = playFromStart(replay, o, contentDir, o.headless ? nullptr : &watching);
  return rc;
}

bool watchReplay(const Replay& replay, const Options& game, const std::string& contentDir,
                 std::shared_ptr<SdlWindow> window, std::string& error) {
  Options o = game;
  o.replay = "the run just finished";
  o.report.clear();
  o.screenshot.clear();
  o.autoplay = false;
  o.mute = true;
  ReplayControls controls;
  controls.setSpeed(o.replaySpeed);
  const Watching watching{.controls = controls, .window = std::move(window), .endsByItself = true};
  // The replay's level keeps its own persistent object; the game's is given back after.
  const auto gamesKeptObject = game::Singleton::instance;
  game::Singleton::instance.reset();
  int rc = kRestart;
  while (rc == kRestart) rc = playFromStart(replay, o, contentDir, &watching);
  game::Singleton::instance = gamesKeptObject;
  if (rc != 0) error = "the run just finished could not be replayed";
  return rc == 0;
}

}  // namespace gr::app
