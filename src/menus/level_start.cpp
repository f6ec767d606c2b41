// level_start.cpp -- starting the level of the button just pressed.
#include "menus/level_start.h"

#include "level/goal.h"
#include "level/level_peers.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "presentation/level_changer.h"

namespace game {

// Turns a press into a level change: the UI's current selection is the pressed button, and its
// object name is the level to fade to. The menu passes itself only for lookups and error reports.
void startPressedLevel(const gr::Component& menu, LevelChanger& levelChanger) {
  Goal& goal = *findPeer<Goal>(menu, "Goal");
  if (goal.betweenLevel) return;
  gr::GameObject* pressed = gr::UI::currentSelected();
  requireInScene(pressed != nullptr, menu, "StartLevelOnClick must be called by a level button");
  goal.ShowVideoOrDisplayAd();
  levelChanger.FadeToLevel(pressed->name());
}

}  // namespace game
