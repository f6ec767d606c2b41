// level_menu_controller.cpp -- unlocking and marking a level menu's buttons.
#include "menus/level_menu_controller.h"

#include "level/level_peers.h"
#include "menus/level_button.h"
#include "menus/level_start.h"
#include "menus/replay_shelf.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "presentation/level_changer.h"
#include "vocabulary/preferences.h"
#include "vocabulary/timer.h"

namespace game {

// Looks up the peers, then walks the button list once, disabling each locked button and giving
// each open one its time, medal and replay mark. The press handler later uses the level changer
// found here, so it depends on this having run.
void LevelMenuController::start() {
  levelChanger = findPeer<LevelChanger>(*this, "LevelChanger");
  const gr::PrefsStore& prefs = preferencesOf(*this);
  collectedGoldGems = prefs.getInt(kind_.goldGemsKey, 0);
  timer = findPeer<Timer>(*this, "Timer");
  const bool open = LevelsOpen(prefs);
  const MedalStars stars{bronzeStar, silverStar, goldStar};
  for (std::size_t k = 0; k < levelButtons.size(); ++k) {
    gr::Button& button = need(levelButtons[k], *this, "every entry of its levelButtons");
    const int n = static_cast<int>(k) + kind_.firstPosition;
    levelsCompleted = prefs.getInt(kind_.levelsCompletedKey, 0);
    // With 3 levels completed and 2 gold gems, k up to 5 passes, so the first six buttons stay
    // open and the seventh is disabled. An open button is never set clickable here; it keeps the
    // state the scene gave it.
    if (!open || static_cast<int>(k) > levelsCompleted + collectedGoldGems) {
      button.setInteractable(false);
    } else {
      SetLevelTime(button, n);
      LevelButton::setMedal(button, n, *timer, stars);
    }
    // Outside the branch, so locked buttons get their gem mark settled too.
    LevelButton::setGoldGemMark(button, prefs);
  }
}

void LevelMenuController::SetLevelTime(gr::Button& button, int levelNumber) {
  LevelButton::setLevelTime(button, levelNumber, preferencesOf(*this));
  LevelButton::setReplayMark(button, engine().service<ReplayShelf>());
}

void LevelMenuController::StartLevelOnClick() {
  startPressedLevel(*this, need(levelChanger, *this, "a LevelChanger"));
}

void LevelMenuController::BackOnClick() {
  engine().scenes().unloadScene(kind_.menuScene);
}

}  // namespace game
