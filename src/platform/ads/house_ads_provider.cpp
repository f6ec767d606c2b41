// house_ads_provider.cpp -- loading clocks and the life of the ad on screen.
#include "platform/ads/house_ads_provider.h"

#include <cmath>

namespace gr {

// Runs house ads on a clock that moves only in advance(). startLoading() sets a placement's load
// clock, advance() counts it down to ready, show() puts a ready placement on screen, and finish()
// clears the screen, reports the result and starts the next load. initialize() has to come first,
// since until then nothing loads and show() refuses. The sink is called directly from inside these
// methods. The countdown rounds up, so 2.1 seconds left reads as 3.
int AdOnScreen::countdownSeconds() const {
  const double until = closable() ? lengthSeconds : closeAfterSeconds;
  if (until <= 0.0) return 0;
  const double left = until - elapsed;
  return left > 0.0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
}

ShowResult AdOnScreen::resultIfClosed() const {
  return lengthSeconds > 0.0 && elapsed < lengthSeconds ? ShowResult::Skipped : ShowResult::Finished;
}

HouseAdsProvider::HouseAdsProvider(AdsSettings settings, AdsProviderMode mode, AdsEventSink& sink)
    : settings_(std::move(settings)), mode_(mode), sink_(sink) {
  for (const auto& p : settings_.placements) placements_.push_back(Placement{.settings = p});
}

HouseAdsProvider::Placement* HouseAdsProvider::find(const std::string& id) {
  for (auto& p : placements_)
    if (p.settings.id == id) return &p;
  return nullptr;
}

const HouseAdsProvider::Placement* HouseAdsProvider::find(const std::string& id) const {
  for (const auto& p : placements_)
    if (p.settings.id == id) return &p;
  return nullptr;
}

void HouseAdsProvider::initialize(const std::string& gameId, bool testMode) {
  // Only the first call counts: a later one changes neither the game id nor the test mode and
  // restarts no load.
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  for (auto& p : placements_) startLoading(p);
}

void HouseAdsProvider::startLoading(Placement& p) {
  p.ready = false;
  p.loadRemaining = -1.0;
  switch (mode_) {
    case AdsProviderMode::Off:
      return;  // nothing is ever served
    case AdsProviderMode::Instant:
      p.ready = true;
      sink_.adReady(p.settings.id);
      return;
    case AdsProviderMode::Normal:
      p.loadRemaining = settings_.loadSeconds;
      if (p.loadRemaining <= 0.0) {
        // Back to -1 because advance() treats 0 as still loading and would report the placement
        // ready a second time.
        p.loadRemaining = -1.0;
        p.ready = true;
        sink_.adReady(p.settings.id);
      }
      return;
  }
}

bool HouseAdsProvider::isReady(const std::string& placementId) const {
  const Placement* p = find(placementId);
  return initialized_ && p && p->ready;
}

// A refused show still sends a finish event, so whoever waits for the result gets an answer
// although no start was reported.
void HouseAdsProvider::refuse(const std::string& placementId, const std::string& why) {
  sink_.adError("placement \"" + placementId + "\": " + why);
  sink_.adFinished(placementId, ShowResult::Failed);
}

bool HouseAdsProvider::show(const std::string& placementId) {
  Placement* p = find(placementId);
  if (!initialized_) return refuse(placementId, "the ads SDK is not initialised"), false;
  if (!p) return refuse(placementId, "no such placement in the ads account"), false;
  if (onScreen_) return refuse(placementId, "another ad is showing"), false;
  if (!p->ready) return refuse(placementId, "not ready"), false;
  p->ready = false;
  onScreen_ = AdOnScreen{.placementId = placementId,
                         .closeAfterSeconds = p->settings.closeAfterSeconds,
                         .lengthSeconds = p->settings.lengthSeconds,
                         .testMode = testMode_};
  sink_.adStarted(placementId);
  return true;
}

bool HouseAdsProvider::close() {
  if (!onScreen_ || !onScreen_->closable()) return false;
  finish(onScreen_->resultIfClosed());
  return true;
}

void HouseAdsProvider::finish(ShowResult result) {
  // Copied because the reset on the next line destroys the string, and both the sink and the
  // lookup still need it.
  const std::string id = onScreen_->placementId;
  onScreen_.reset();
  sink_.adFinished(id, result);
  if (Placement* p = find(id)) startLoading(*p);  // the next ad of this placement
}

void HouseAdsProvider::advance(double realSeconds) {
  // Loads move before the ad on screen does, so a load that finish() starts further down loses
  // nothing to this step: with 2 seconds to load, it still has 2 at the next call.
  for (auto& p : placements_) {
    if (p.loadRemaining < 0.0) continue;
    p.loadRemaining -= realSeconds;
    if (p.loadRemaining <= 0.0) {
      p.loadRemaining = -1.0;
      p.ready = true;
      sink_.adReady(p.settings.id);
    }
  }
  if (!onScreen_) return;
  onScreen_->elapsed += realSeconds;
  if (mode_ == AdsProviderMode::Instant) {
    finish(ShowResult::Finished);  // one frame on screen, watched to the end
    return;
  }
  // An ad of length 0 never ends here; it waits for close().
  if (onScreen_->lengthSeconds > 0.0 && onScreen_->elapsed >= onScreen_->lengthSeconds) finish(ShowResult::Finished);
}

}  // namespace gr
