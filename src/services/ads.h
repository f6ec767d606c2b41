// ads.h -- the game's side of the ads SDK: sets the SDK up when it first runs, offers
// one timed routine per ad kind that waits for its placement to be ready and shows it,
// keeps the two counters the level flow spaces ads with, and settles the end of a
// rewarded video (the gold gem at a won level, or a ball skin).
//
// Invariants: the counters are plain fields that only their callers change; they
// count across levels because Ads lives on the object kept alive across scene loads.
// A show routine runs on whatever component starts it and dies with that host. A
// rewarded video that is still not ready after kRewardGiveUpSeconds of real time is
// given up and settled as skipped, so a won level never waits for ever.
#pragma once

#include <string>

#include "level/ad_breaks.h"
#include "platform/ads/ads_listener.h"
#include "platform/core/routine.h"

namespace gr {
class AdsService;
}

namespace game {

class Ads : public AdBreaks, public gr::AdsListener {
 public:
  std::string androidStore_id;  // the ads account's game id for the Android listing (settings)
  std::string appleStore_id;    // the one for the Apple listing; not used
  std::string video_ad = "video";
  std::string display_ad = "display";
  std::string myPlacementId = "rewardedVideo";
  // lastDeathad and lastLevelad (kept by Goal): see AdBreaks.

  static constexpr double kPollSeconds = 0.5;           // game time between readiness checks
  static constexpr double kRewardGiveUpSeconds = 15.0;  // real time before a rewarded video is given up

  gr::Routine ShowVideoAd() override;
  gr::Routine ShowDisplayAd() override;
  gr::Routine ShowRewardVideoAd();

  // The SDK's callbacks. Only the finish of a rewarded video does anything.
  void onAdsReady(const std::string& placementId) override;
  void onAdsDidError(const std::string& message) override;
  void onAdsDidStart(const std::string& placementId) override;
  void onAdsDidFinish(const std::string& placementId, gr::ShowResult result) override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  gr::AdsService& sdk() const;
  void settleWonLevel(gr::ShowResult result);
  void settleSkinVideo(gr::ShowResult result);
};

}  // namespace game
