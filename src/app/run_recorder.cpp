// run_recorder.cpp -- deciding when a run starts and ends, and what it started from.
#include "run_recorder.h"

#include <cstdio>

#include "command_line.h"
#include "level/ball.h"
#include "level/ghost_ball.h"
#include "level/helper_mode.h"
#include "menus/awards_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/game_random.h"
#include "replay_files.h"
#include "vocabulary/timer.h"

namespace gr::app {

namespace {
std::vector<std::pair<std::string, ReplayValue>> settingsOf(const PrefsStore* prefs) {
  std::vector<std::pair<std::string, ReplayValue>> out;
  // Without a store the run is recorded with no settings.
  if (!prefs) return out;
  for (const auto& e : prefs->list())
    std::visit([&](const auto& v) { out.emplace_back(e.key, ReplayValue(v)); }, e.value);
  return out;
}
// The ghost of the level's best run, when there is one (hidden while the player keeps
// ghosts off: the options may turn them on during the run).
void showGhost(Engine& engine, const std::string& dataDir, const std::string& level) {
  Replay best;
  const auto* ball = engine.findObjectOfType<game::Ball>();
  // The test for an empty track guards front() below, and the ball is needed because the ghost
  // copies its world scale.
  if (!ball || !loadBestReplay(engine, dataDir, level, best) || best.track.empty()) return;
  GameObject& ghost = engine.createObject("Ghost Ball");
  ghost.transform().setPosition(best.track.front());
  ghost.transform().setLocalScale(ball->transform().lossyScale());
  auto* look = ghost.addComponent<MeshRenderer>();
  look->castShadows = false;
  // A ghost that cannot get its mesh or material is removed again, and the run goes on without
  // one.
  if (!look->setMesh("sphere") || !look->setMaterial("Ghost")) {
    engine.destroy(ghost);
    return;
  }
  auto* follow = ghost.addComponent<game::GhostBall>();
  follow->track = std::move(best.track);
  follow->trackEvery = Replay::kTrackEvery;
  double recorded = 0.0;  // the best run's mean frame time, to keep its pace
  for (const auto& f : best.frames) recorded += f.realDelta;
  // For example, 600 frames adding up to 10 s give about 0.0167 s a frame. A positive sum also
  // means there is at least one frame to divide by.
  if (recorded > 0.0) follow->frameSeconds = static_cast<float>(recorded / static_cast<double>(best.frames.size()));
}

}  // namespace

// The result depends on the load number alone. The unsigned arithmetic wraps on overflow, as the
// mixing needs, and the low 32 bits are kept.
std::uint32_t sessionSeed(std::uint64_t loadNumber) {
  std::uint64_t z = loadNumber + 0x9E3779B97F4A7C15ull;  // splitmix64
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

RunRecorder::RunRecorder(Engine& engine, std::string dataDir, int width, int height)
    : engine_(engine), dataDir_(std::move(dataDir)), width_(width), height_(height) {
  engine_.setFrameTap(&recorder_);
}

// The engine was given the address of recorder_, so the tap is cleared before that member goes.
RunRecorder::~RunRecorder() {
  engine_.setFrameTap(nullptr);
}

// Asking clears the request. The pointer leads into finished_, which the next replacing load
// resets, so the caller must be done with it by then.
const Replay* RunRecorder::takeWatchRequest() {
  if (!watchAsked_) return nullptr;
  watchAsked_ = false;
  return finished_ ? &*finished_ : nullptr;
}

// Drops what the old scene left and seeds the new one, the first load using number 0. The run
// itself begins in the next beginFrame, which sceneJustReplaced_ lets through once per load.
void RunRecorder::scenesReplaced(Engine& /*engine*/) {
  recorder_.abandonRun();
  finished_.reset();
  watchAsked_ = false;
  seed_ = sessionSeed(loads_++);
  game::seedRandom(seed_);
  sceneJustReplaced_ = true;
  framesSinceAwards_ = -1;
}

void RunRecorder::beginFrame(Engine& engine) {
  if (!sceneJustReplaced_) return;
  sceneJustReplaced_ = false;
  if (!engine.findObjectOfType<game::Ball>()) return;  // a menu or a test scene
  const std::string level = engine.scenes().activeSceneName();
  if (engine.scenes().indexOfName(level) < 0) return;  // only the game's own levels
  showGhost(engine, dataDir_, level);
  recorder_.beginRun(Replay{.gameVersion = version(),
                            .scene = level,
                            .contentFingerprint = levelFingerprint(engine, level),
                            .seed = seed_,
                            .width = width_,
                            .height = height_,
                            .startClock = {},
                            .settings = settingsOf(engine.service<PrefsStore>()),
                            .frames = {},
                            .track = {},
                            .runSeconds = 0.0f});
}

void RunRecorder::lateFrame(Engine& engine) {
  if (!recorder_.recording()) return;
  if (const auto* ball = engine.findObjectOfType<game::Ball>()) recorder_.trackFrame(ball->transform().position());
  // The counter goes from -1 to 0 in the frame that first sees the awards controller and to 1 in
  // the next, where the run is finished. Once it has left -1 the controller is not looked up
  // again.
  if (framesSinceAwards_ < 0 && !engine.findObjectOfType<game::AwardsController>()) return;
  if (++framesSinceAwards_ < 1) return;
  const game::Timer* timer = engine.findObjectOfType<game::Timer>();
  finished_ = recorder_.finishRun(timer ? timer->timeStart : 0.0f);
  const auto* helper = engine.findObjectOfType<game::HelperMode>();
  // A failure to store is only printed: finished_ is already set, so the run can still be watched.
  if (Result r = storeCompletedRun(dataDir_, *finished_, !(helper && helper->helped)); !r)
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
}

}  // namespace gr::app
