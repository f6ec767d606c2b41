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
#include "platform/core/engine.h"
#include "platform/core/replay_player.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_subsystem.h"
#include "presentation/game_random.h"
#include "replay_files.h"

namespace gr::app {

namespace {

namespace fs = std::filesystem;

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

struct Playback {
  double speed = 1.0;
  bool paused = false;
  bool restart = false;
  bool quit = false;

  void control(const std::vector<PlatformEvent>& events) {
    for (const PlatformEvent& e : events) {
      if (e.kind == PlatformEvent::Kind::Quit) quit = true;
      if (e.kind != PlatformEvent::Kind::KeyDown || e.repeat) continue;
      if (e.key == "Escape") quit = true;
      if (e.key == "Space" || e.key == "P") paused = !paused;
      if (e.key == "R") restart = true;
      if (e.key == "1") speed = 0.5;
      if (e.key == "2") speed = 1.0;
      if (e.key == "3") speed = 2.0;
      if (e.key == "4") speed = 4.0;
    }
  }
};

// Full speed, every recorded frame, until the run or its report ends.
void resimulate(Engine& engine, ReplayPlayer& player, LevelReport* report, FrameStats& stats) {
  while (!player.finished() && !(report && report->finished())) {
    stats.beginFrame();
    engine.runFrame(player.nextStep());
    stats.endFrame(engine.phases());
    if (report) report->afterFrame();
  }
}

// At the recorded pace times the chosen speed; paused, only the window is served.
void watch(Engine& engine, ReplayPlayer& player, Playback& playback, FrameStats& stats) {
  using Clock = std::chrono::steady_clock;
  auto* render = engine.subsystem<RenderSubsystem>();
  auto last = Clock::now();
  double owed = 0.0;  // recorded seconds the playback is behind the wall clock
  while (!playback.quit && !playback.restart) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (playback.paused || player.finished()) {
      render->beginFrame(engine);
      playback.control(engine.takeEvents());
      render->render(engine);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      continue;
    }
    owed = std::min(owed + elapsed * playback.speed, 0.25);
    int ran = 0;
    while (!player.finished() && (ran == 0 || owed >= player.nextStep()) && ran < 8) {
      owed -= player.nextStep();
      stats.beginFrame();
      engine.runFrame(player.nextStep());
      stats.endFrame(engine.phases());
      ++ran;
      playback.control(player.takeLiveEvents());
    }
    if (owed < 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(-owed / playback.speed));
  }
}

}  // namespace

int runReplay(const Options& o, const std::string& contentDir) {
  Replay replay;
  if (Result r = loadReplay(o.replay, replay); !r) {
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
    return 2;
  }
  Playback playback;
  do {
    playback.restart = false;
    Engine engine(EngineConfig{.contentDir = contentDir, .headless = o.headless});
    ScratchDir scratch;
    Options settings = o;
    settings.dataDir = scratch.path.string();
    if (replay.width > 0 && replay.height > 0) {
      settings.width = replay.width;
      settings.height = replay.height;
    }
    std::unique_ptr<PrefsStore> prefs = settingsStore(replay);
    if (int rc = prepareEngine(engine, settings, *prefs)) return rc;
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
    if (engine.headless() || !o.screenshot.empty()) {
      resimulate(engine, player, report.get(), stats);
    } else {
      watch(engine, player, playback, stats);
    }
    engine.setFrameTap(nullptr);
    if (!playback.restart) return writeRunOutputs(o, engine, report.get(), stats);
  } while (true);
}

}  // namespace gr::app
