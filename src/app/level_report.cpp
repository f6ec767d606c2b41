// level_report.cpp -- reading a level run off the game's own components.
#include "level_report.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "autopilot/autopilot_route.h"
#include "level/ball.h"
#include "menus/awards_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "startup_timeline.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scoring.h"
#include "vocabulary/timer.h"

namespace gr::app {

namespace {
// Polls the engine once per frame and keeps the latest values of a single level run, then turns
// them into JSON. afterFrame drives it: until a ball exists in the wanted level nothing happens,
// then begin takes the baselines, and later frames update fields measured against them. The run
// closes on the scored awards screen, on routeEnded, or on the time limit, after which afterFrame
// does nothing. write reads the kept fields, but asks the autopilot switch afresh for the route
// and its stall.
constexpr double kGraceSeconds = 30.0;

// Breaking is measured by absence: the caller subtracts this count from the one taken in begin, so
// no break event is needed.
int countBreakables(const Engine& e) {
  return static_cast<int>(e.findGameObjectsWithTag("Explode").size() + e.findGameObjectsWithTag("Glass").size());
}
nlohmann::json phaseJson(const FramePhases& p) {
  return {{"events", p.events}, {"physics", p.physics}, {"logic", p.logic}, {"gather", p.gather},
          {"submit", p.submit}, {"ui", p.ui},           {"gl", p.gl},       {"waitGpu", p.waitGpu}};
}
}  // namespace

void LevelReport::begin() {
  begun_ = true;
  level_ = engine_.scenes().activeSceneName();
  position_ = engine_.scenes().activeSceneIndex();
  startTime_ = engine_.time().realtimeSinceStartup;
  gemsInLevel_ = static_cast<int>(engine_.findGameObjectsWithTag("Gem").size());
  breakablesAtStart_ = countBreakables(engine_);
  const PrefsStore* prefs = engine_.service<PrefsStore>();
  // Remembered before play, so a gold gem won in an earlier run is not credited to this one.
  // Without a prefs store it stays false.
  hadGoldKey_ = prefs && prefs->hasKey(game::PrefKeys::goldGemKey(level_));
  // A position outside the silver table leaves 0, so the limit is then the grace time alone. A
  // silver time of 60 gives a limit of 90 seconds.
  int silver = 0;
  if (const game::Timer* t = engine_.findObjectOfType<game::Timer>())
    if (position_ >= 0 && position_ < static_cast<int>(t->silverTimes.size())) silver = t->silverTimes[position_];
  limit_ = silver + kGraceSeconds;
}

// A death stops time for the camera's zoom; a fall does not.
void LevelReport::watchBall() {
  const auto* ball = engine_.findObjectOfType<game::Ball>();
  if (!ball) return;
  // Counts the change from alive to not alive, so a ball that stays down for many frames adds one.
  // ballAlive_ starts false, so a ball first seen not alive adds nothing, and neither does one
  // that has won.
  if (ballAlive_ && !ball->isAlive && !ball->win) ++(engine_.time().timeScale == 0.0f ? deaths_ : falls_);
  ballAlive_ = ball->isAlive;
  if (engine_.time().time >= nextSample_) {
    track_.push_back(ball->transform().position());
    // The next sample is set from this frame's time, not from the missed deadline, so samples are
    // at least the interval apart: one taken at 1.26 puts the next at 1.51 or later.
    nextSample_ = engine_.time().time + kTrackInterval;
  }
}

bool LevelReport::routeEnded() {
  const auto* sw = engine_.service<game::AutopilotSwitch>();
  if (!sw || !sw->enabled) return false;
  if (sw->stalledAtStep >= 0) return true;
  // The first two calls give the autopilot time to look its route up; from the third on, a route
  // still not found ends the run.
  return ++framesBegun_ > 2 && !sw->found;  // the level has no route of that name
}

void LevelReport::afterFrame() {
  if (finished_) return;
  const auto* ball = engine_.findObjectOfType<game::Ball>();
  if (!begun_) {
    if (!ball) return;                                                               // not in a level yet
    if (expected_ >= 0 && engine_.scenes().activeSceneIndex() != expected_) return;  // the one before
    begin();
  }
  const SceneManager::LoadTiming& load = engine_.scenes().lastLoad();
  // Negative means not measured yet, so the load is timed once, on the first frame after the swap.
  if (loadMs_ < 0.0 && load.any && engine_.time().frameCount > load.swappedAfterFrame)
    loadMs_ = wallMs() - load.requestedWallMs;  // this frame was the level's first on screen
  // Once another scene is active or the ball is gone, these fields keep the last values from the
  // level, which is what the report should show.
  if (ball && engine_.scenes().activeSceneName() == level_) {
    // Sticky: a later ball without the win cannot take it back.
    won_ = won_ || ball->win;
    gems_ = ball->gemCount;
    ball_ = ball->transform().position();
    if (const game::Timer* t = engine_.findObjectOfType<game::Timer>()) time_ = t->timeStart;
    // The maximum survives a restart that brings the blocks back. With 5 at the start and 2 left
    // it is 3, and it stays 3 when 5 are found again.
    blocksBroken_ = std::max(blocksBroken_, breakablesAtStart_ - countBreakables(engine_));
    watchBall();
  }
  // Stands outside the scene test, so a key stored after the level was left still counts.
  if (const PrefsStore* prefs = engine_.service<PrefsStore>())
    goldGem_ = !hadGoldKey_ && prefs->hasKey(game::PrefKeys::goldGemKey(level_));
  // Only this run's win counts: an awards screen may linger from the level before.
  if (won_ && engine_.findObjectOfType<game::AwardsController>()) {
    // The awards screen scores when it first runs: read the results a frame later.
    if (++framesSinceAwards_ >= 1) {
      // Without a scoring component the run still completes, with score 0 and no medal.
      if (const game::Scoring* s = engine_.findObjectOfType<game::Scoring>()) {
        score_ = s->currentScore;
        medal_ = s->currentMedal;
      }
      completed_ = true;
      finished_ = true;
    }
    return;
  }
  if (routeEnded()) {
    finished_ = true;
    return;
  }
  // Real time: a run stuck at time scale 0 (a pause, an ad waiting to be closed) ends too.
  if (engine_.time().realtimeSinceStartup - startTime_ > limit_) finished_ = true;
}

Result LevelReport::write(const std::string& path, const FrameStats& stats, const StartupTimeline* startup) const {
  nlohmann::json j = {
      {"level", level_},
      {"position", position_},
      {"completed", completed_},
      {"time", time_},
      {"gems", gems_},
      {"gemsInLevel", gemsInLevel_},
      {"goldGem", goldGem_},
      {"blocksBroken", blocksBroken_},
      {"score", score_},
      {"medal", medal_},
      {"ball", {ball_.x, ball_.y, ball_.z}},
      {"frames", stats.frames()},
      {"cpuMsPerFrame", {{"median", stats.medianMs()}, {"p99", stats.p99Ms()}}},
      {"wallMsPerFrame", {{"median", stats.medianWallMs()}}},
      {"phaseMsPerFrame", phaseJson(stats.meanPhases())},
      {"gameThreadMsPerFrame",
       {{"median", stats.medianOwnMs()}, {"p99", stats.p99OwnMs()}, {"glMedian", stats.medianGlMs()}}},
      {"loadMs", loadMs_},
      {"firstFrameMs", stats.firstFrameMs()},
      {"peakRssMb", FrameStats::peakRssMb()},
      {"falls", falls_},
      {"deaths", deaths_},
  };
  // Made an array explicitly, so a run without samples writes [] and not null.
  nlohmann::json track = nlohmann::json::array();
  for (Vec3 p : track_) track.push_back({p.x, p.y, p.z});
  j["track"] = track;
  if (startup) j["startup"] = startup->toJson();
  if (const auto* sw = engine_.service<game::AutopilotSwitch>(); sw && sw->enabled) {
    j["route"] = sw->route;
    // Steps count from 0 inside and from 1 in the report, so a stall at 0 is written as 1, and no
    // stall as null.
    j["stalledAtStep"] = sw->stalledAtStep >= 0 ? nlohmann::json(sw->stalledAtStep + 1) : nlohmann::json();
    if (!sw->found)
      j["stallReason"] = "the level has no route \"" + sw->route + "\"";
    else if (sw->stalledAtStep >= 0)
      j["stallReason"] = sw->stallReason;
  }
  std::ofstream out(path);
  if (!out) return Result::fail("report: cannot write " + path);
  out << j.dump(2) << "\n";
  if (!out) return Result::fail("report: cannot write " + path);
  return Result::ok();
}

}  // namespace gr::app
