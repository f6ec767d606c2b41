// focus_pause.cpp -- pausing and saving on a focus loss.
#include "menus/focus_pause.h"

#include <cstdio>

#include "level/ball.h"
#include "level/goal.h"
#include "menus/settings_controller.h"
#include "platform/core/engine.h"
#include "platform/core/platform_event.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/global_constants.h"

namespace game {

// Handles a focus loss in two independent steps: it tries to open the pause menu over a running
// level, then saves the preferences whatever came of the first step.
void FocusPause::handleEvent(gr::Engine& engine, const gr::PlatformEvent& event) {
  if (event.kind != gr::PlatformEvent::Kind::FocusLost) return;
  pauseLevel(engine);
  if (gr::PrefsStore* prefs = engine.service<gr::PrefsStore>()) prefs->save();
}

bool FocusPause::pauseLevel(gr::Engine& engine) {
  const std::string& pauseMenu = GlobalConstants::PAUSE_MENU;
  // Without a Ball there is no level to pause, and the look for an open pause menu keeps repeated
  // focus losses from stacking a second one.
  if (!engine.findObjectOfType<Ball>() || engine.scenes().sceneByName(pauseMenu)) return false;
  const SettingsController* settings = engine.findObjectOfType<SettingsController>();
  const Goal* goal = engine.findObjectOfType<Goal>();
  if (!settings || settings->pauseLock || !goal || goal->betweenLevel) return false;
  // A failed load is only logged, so the caller still goes on to save.
  if (gr::Result r = engine.scenes().loadSceneAdditive(pauseMenu); !r) {
    std::fprintf(stderr, "gemroll: could not open \"%s\" on focus loss: %s\n", pauseMenu.c_str(), r.message().c_str());
    return false;
  }
  return true;
}

}  // namespace game
