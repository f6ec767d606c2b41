// house_ads_provider.h -- the built-in ads provider: placements that load for a moment,
// one ad at a time on screen with a countdown, closed by the player or by its clock.
//
// Pure logic on a clock the owner advances once per frame in real seconds; it draws
// nothing (the ads subsystem puts the card on screen). Invariants: at most one ad
// shows at a time; a placement is ready only when it is loaded and not showing; every
// show that began ends exactly once, with one finish event.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads_listener.h"
#include "platform/ads/ads_settings.h"

namespace gr {

// Where the provider's news goes (the ads subsystem queues it for the main thread).
class AdsEventSink {
 public:
  virtual ~AdsEventSink() = default;
  virtual void adReady(const std::string& placementId) = 0;
  virtual void adStarted(const std::string& placementId) = 0;
  virtual void adError(const std::string& message) = 0;
  virtual void adFinished(const std::string& placementId, ShowResult result) = 0;
};

// The ad on screen, for drawing its countdown and close button.
struct AdOnScreen {
  std::string placementId;
  double elapsed = 0.0;
  double closeAfterSeconds = 0.0;
  double lengthSeconds = 0.0;  // 0: stays until closed
  bool testMode = false;

  bool closable() const { return elapsed >= closeAfterSeconds; }
  // Whole seconds left on the countdown shown on the card: until the close button
  // comes, or (once it is there) until the ad ends by itself; 0 when nothing counts.
  int countdownSeconds() const;
  // What closing now would give.
  ShowResult resultIfClosed() const;
};

class HouseAdsProvider {
 public:
  HouseAdsProvider(AdsSettings settings, AdsProviderMode mode, AdsEventSink& sink);

  void initialize(const std::string& gameId, bool testMode);
  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  AdsProviderMode mode() const { return mode_; }

  bool isReady(const std::string& placementId) const;
  // Starts showing; false (with an error and a failed finish reported) when the
  // placement is unknown or not ready, or another ad is on screen.
  bool show(const std::string& placementId);
  // The player pressed close: ends the ad if its close button is there.
  bool close();

  // Advances loading and the ad on screen by `realSeconds`.
  void advance(double realSeconds);

  const AdOnScreen* onScreen() const { return onScreen_ ? &*onScreen_ : nullptr; }

 private:
  struct Placement {
    AdPlacementSettings settings;
    double loadRemaining = -1.0;  // < 0: not loading
    bool ready = false;
  };
  Placement* find(const std::string& id);
  const Placement* find(const std::string& id) const;
  void startLoading(Placement& p);
  void finish(ShowResult result);
  void refuse(const std::string& placementId, const std::string& why);

  AdsSettings settings_;
  AdsProviderMode mode_;
  AdsEventSink& sink_;
  std::vector<Placement> placements_;
  std::optional<AdOnScreen> onScreen_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::string gameId_;
};

}  // namespace gr
