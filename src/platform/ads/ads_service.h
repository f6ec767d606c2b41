// ads_service.h -- the ads SDK as the game sees it: register a listener, initialise
// with a game id, ask whether a placement is ready, show a placement.
//
// Reached as `engine.service<gr::AdsService>()`. Invariant: calls return at once;
// everything the SDK has to say comes later through the listeners (ads_listener.h),
// on the main thread. Listeners are held weakly: one that has been freed is skipped.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads_listener.h"

namespace gr {

class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual void addListener(std::weak_ptr<AdsListener> listener) = 0;
  virtual void removeListener(const AdsListener* listener) = 0;

  // Starts loading the placements of the ads account `gameId` in the background.
  // In test mode the ads are marked as test ads. A second call changes nothing.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;

  // True once an ad of the placement can be shown at once.
  virtual bool isReady(const std::string& placementId) const = 0;

  // Shows the placement full screen over the game. When it ends, the listeners' finish
  // callback gets the placement id and the result; a placement that is not ready
  // reports an error and ends as failed.
  virtual void show(const std::string& placementId) = 0;
};

}  // namespace gr
