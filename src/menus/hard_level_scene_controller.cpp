// hard_level_scene_controller.cpp -- opening the hard levels and marking their buttons.
#include "menus/hard_level_scene_controller.h"

#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "menus/level_button.h"
#include "menus/level_start.h"
#include "menus/replay_shelf.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "presentation/level_changer.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/preferences.h"
#include "vocabulary/timer.h"

namespace game {

void HardLevelSceneController::start() {
  levelChanger = findPeer<LevelChanger>(*this, "LevelChanger");
  const gr::PrefsStore& prefs = preferencesOf(*this);
  collectedGoldGems = prefs.getInt(GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS, 0);
  timer = findPeer<Timer>(*this, "Timer");
  const int easyProgress = prefs.getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0) +
                           prefs.getInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, 0);
  if (easyProgress <= kClosedUpTo) {
    levelsAvailable = false;
    loadOverlayScene(*this, GlobalConstants::BONUS_LEVEL_NOTICE);
  }
  const MedalStars stars{bronzeStar, silverStar, goldStar};
  for (std::size_t k = 0; k < levelButtons.size(); ++k) {
    gr::Button& button = need(levelButtons[k], *this, "every entry of its levelButtons");
    const int n = static_cast<int>(k) + kFirstPosition;
    levelsCompleted = prefs.getInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, 0);
    if (!levelsAvailable || static_cast<int>(k) > levelsCompleted + collectedGoldGems) {
      button.setInteractable(false);
    } else {
      SetLevelTime(button, n);
      LevelButton::setMedal(button, n, *timer, stars);
    }
    LevelButton::setGoldGemMark(button, prefs);
  }
}

void HardLevelSceneController::SetLevelTime(gr::Button& button, int levelNumber) {
  LevelButton::setLevelTime(button, levelNumber, preferencesOf(*this));
  LevelButton::setReplayMark(button, engine().service<ReplayShelf>());
}

void HardLevelSceneController::StartLevelOnClick() {
  startPressedLevel(*this, need(levelChanger, *this, "a LevelChanger"));
}

void HardLevelSceneController::BackOnClick() {
  engine().scenes().unloadScene(GlobalConstants::HARD_LEVEL_MENU);
}

}  // namespace game
