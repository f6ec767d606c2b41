// startup_timeline.cpp -- phase marks, and the start-up scenes watched frame by frame.
#include "startup_timeline.h"

#include "frame_stats.h"
#include "menus/splash_logo_scene_controller.h"
#include "menus/splash_scene_controller.h"
#include "platform/core/engine.h"
#include "vocabulary/global_constants.h"

namespace gr::app {

// Marks at 120 ms and 200 ms give phases of 120 ms and 80 ms. The parts gathered since the last
// mark go with the phase, so the next one starts with none.
void StartupTimeline::mark(const std::string& phase) {
  const double now = FrameStats::sinceLaunchMs();
  phases_.push_back({phase, now - lastMarkMs_, std::move(parts_)});
  parts_.clear();
  lastMarkMs_ = now;
}

void StartupTimeline::afterFrame(Engine& engine) {
  if (firstFrameMs_ < 0.0) {
    mark("first frame");
    // Taken from the mark just made rather than a second clock reading, so it agrees exactly with
    // the end of that phase.
    firstFrameMs_ = lastMarkMs_;
  }
  if (menuFirstFrameMs_ >= 0.0) return;
  // Each start-up scene's wait counts once, whatever frame it is first seen in.
  if (!sawLogo_)
    if (const auto* logo = engine.findObjectOfType<game::SplashLogoSceneController>()) {
      sawLogo_ = true;
      waitsMs_ += 1000.0 * logo->duration;
    }
  if (!sawSplash_)
    if (const auto* splash = engine.findObjectOfType<game::SplashSceneController>()) {
      sawSplash_ = true;
      waitsMs_ += 1000.0 * splash->duration;
    }
  // Comes after the two lookups, so a wait first seen in the menu's first frame still counts.
  if (engine.scenes().sceneByName(game::GlobalConstants::MAIN_MENU)) menuFirstFrameMs_ = FrameStats::sinceLaunchMs();
}

nlohmann::json StartupTimeline::toJson() const {
  nlohmann::json phases = nlohmann::json::array();
  for (const Phase& p : phases_) {
    nlohmann::json entry = {{"phase", p.name}, {"ms", p.ms}};
    for (const auto& [name, ms] : p.parts) entry["parts"][name] = ms;
    phases.push_back(entry);
  }
  nlohmann::json j = {{"phases", phases}, {"firstFrameMs", firstFrameMs_}};
  // Left out until the menu has been seen. A menu at 5200 ms with waits of 4000 ms gives 1200 ms
  // without them.
  if (menuFirstFrameMs_ >= 0.0) {
    j["menuFirstFrameMs"] = menuFirstFrameMs_;
    j["menuWaitsMs"] = waitsMs_;
    j["menuFirstFrameLessWaitsMs"] = menuFirstFrameMs_ - waitsMs_;
  }
  return j;
}

}  // namespace gr::app
