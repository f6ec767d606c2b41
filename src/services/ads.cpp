// ads.cpp -- SDK set-up, the polling show routines and the rewarded video's outcome.
#include "services/ads.h"

#include <memory>

#include "level/ball.h"
#include "level/camera_controller.h"
#include "level/goal.h"
#include "level/level_peers.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_subsystem.h"
#include "platform/core/engine.h"
#include "services/rewarded_skin_screen.h"

namespace game {

namespace {

// Show `placement` as soon as the SDK has it ready, asking every kPollSeconds of game
// time. Runs on the caller's component; ends early when the Ads component is gone.
gr::Routine showWhenReady(gr::Handle<Ads> self, std::string placement) {
  while (Ads* ads = self.get()) {
    gr::AdsService* sdk = ads->engine().service<gr::AdsService>();
    if (sdk && sdk->isReady(placement)) {
      sdk->show(placement);
      co_return;
    }
    co_await gr::waitSeconds(Ads::kPollSeconds);
  }
}

// The same for the rewarded video, which asks a second time just before showing, and
// gives up after kRewardGiveUpSeconds of real time: then it settles as skipped.
gr::Routine showRewardedWhenReady(gr::Handle<Ads> self, std::string placement) {
  Ads* first = self.get();
  if (!first) co_return;
  const gr::Time* clock = &first->engine().time();
  const double startedAt = clock->realtimeSinceStartup;
  auto givenUp = [clock, startedAt] { return clock->realtimeSinceStartup - startedAt >= Ads::kRewardGiveUpSeconds; };
  while (Ads* ads = self.get()) {
    gr::AdsService* sdk = ads->engine().service<gr::AdsService>();
    if (sdk && sdk->isReady(placement) && sdk->isReady(placement)) {
      sdk->show(placement);
      co_return;
    }
    if (givenUp()) {
      ads->onAdsDidFinish(placement, gr::ShowResult::Skipped);
      co_return;
    }
    // Wait for the next poll in game time, but watch the real-time limit meanwhile
    // (game time may stand still). The awaitable is a named local: g++ 12 destroys a
    // lambda made inside a co_await expression twice.
    const double nextPoll = clock->time + Ads::kPollSeconds;
    gr::WaitAwaitable pollOrGiveUp =
        gr::waitUntil([clock, nextPoll, givenUp] { return clock->time >= nextPoll || givenUp(); });
    co_await pollOrGiveUp;
  }
}

}  // namespace

gr::AdsService& Ads::sdk() const {
  if (gr::AdsService* s = engine().service<gr::AdsService>()) return *s;
  malformedScene(*this, "no ads SDK is registered with the engine (gr::installAds)");
}

void Ads::awake() {
  // The deployment ids come from the services settings, unless a scene gave others.
  if (const auto* installed = engine().subsystem<gr::AdsSubsystem>()) {
    if (androidStore_id.empty()) androidStore_id = installed->settings().androidStoreGameId;
    if (appleStore_id.empty()) appleStore_id = installed->settings().appleStoreGameId;
  }
}

void Ads::start() {
  // The SDK holds its listeners weakly; this one expires with the component.
  std::shared_ptr<gr::AdsListener> self(shared_from_this(), static_cast<gr::AdsListener*>(this));
  sdk().addListener(self);
  sdk().initialize(androidStore_id, false);
}

void Ads::onDestroy() {
  if (gr::AdsService* s = engine().service<gr::AdsService>()) s->removeListener(this);
}

gr::Routine Ads::ShowVideoAd() {
  return showWhenReady(gr::Handle<Ads>(this), video_ad);
}

gr::Routine Ads::ShowDisplayAd() {
  return showWhenReady(gr::Handle<Ads>(this), display_ad);
}

gr::Routine Ads::ShowRewardVideoAd() {
  return showRewardedWhenReady(gr::Handle<Ads>(this), myPlacementId);
}

void Ads::onAdsReady(const std::string& /*placementId*/) {}

void Ads::onAdsDidError(const std::string& /*message*/) {}

void Ads::onAdsDidStart(const std::string& /*placementId*/) {}

void Ads::onAdsDidFinish(const std::string& placementId, gr::ShowResult result) {
  if (placementId != myPlacementId) return;  // video and display ads need no follow-up
  Ball* ball = engine().findObjectOfType<Ball>();
  if (ball && ball->win)
    settleWonLevel(result);
  else
    settleSkinVideo(result);
}

// The video was watched for the gold gem at the end of a level; a failed one counts
// as watched, only a skip withholds the gem.
void Ads::settleWonLevel(gr::ShowResult result) {
  Ball& ball = *engine().findObjectOfType<Ball>();
  if (result == gr::ShowResult::Skipped)
    ball.goldGemCollected = false;
  else
    ball.GoldGemCollection();
  need(findPeer<Goal>(*this, "Goal"), *this, "a Goal").CompleteLevel();
  need(findPeer<CameraController>(*this, "CameraController"), *this, "a CameraController").ZoomCamera();
}

// The video was watched for a ball skin: unlock it when the skins screen is still open.
void Ads::settleSkinVideo(gr::ShowResult result) {
  if (result == gr::ShowResult::Skipped) return;
  if (RewardedSkinScreen* skins = engine().findObjectOfType<RewardedSkinScreen>()) skins->UnlockSkin();
}

}  // namespace game
