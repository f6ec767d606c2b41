// ads_listener.h -- what an ads SDK tells the game: a placement became ready, an ad
// started, something went wrong, an ad ended with a result.
//
// Invariant: every callback reaches a listener on the engine's main thread, from the
// ads subsystem's frame hook, never from inside a call into the SDK.
#pragma once

#include <string>

namespace gr {

// How a shown ad ended.
enum class ShowResult {
  Failed,    // the ad could not be shown or broke off
  Skipped,   // the player closed it before its end
  Finished,  // it ran to its end (or, for a card that only waits, was closed)
};

const char* showResultName(ShowResult result);

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void onAdsReady(const std::string& placementId) = 0;
  virtual void onAdsDidError(const std::string& message) = 0;
  virtual void onAdsDidStart(const std::string& placementId) = 0;
  virtual void onAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace gr
