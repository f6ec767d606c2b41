// confirm_reward_video_menu.cpp -- the two answers.
#include "services/confirm_reward_video_menu.h"

#include "level/ball.h"
#include "level/camera_controller.h"
#include "level/goal.h"
#include "level/level_peers.h"
#include "platform/core/engine.h"
#include "services/ads.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pause_control.h"

namespace game {

// Drops the gold gem and completes the level without it.
void ConfirmRewardVideoMenu::NoOnClick() {
  need(findPeer<Ball>(*this, "Ball"), *this, "a Ball").goldGemCollected = false;
  need(findPeer<CameraController>(*this, "CameraController"), *this, "a CameraController").ZoomCamera();
  need(findPeer<Goal>(*this, "Goal"), *this, "a Goal").CompleteLevel();
  engine().scenes().unloadScene(GlobalConstants::CONFIRM_REWARD_VIDEO_MENU);
}

// Asks for the rewarded video; its end completes the level (Ads::onAdsDidFinish).
void ConfirmRewardVideoMenu::YesOnClick() {
  need(findPeer<PauseControl>(*this, "SettingsController"), *this, "a SettingsController").UnPause();
  Ads& ads = need(findPeer<Ads>(*this, "Ads"), *this, "an Ads");
  ads.startRoutine(ads.ShowRewardVideoAd());
  engine().scenes().unloadScene(GlobalConstants::CONFIRM_REWARD_VIDEO_MENU);
}

}  // namespace game
