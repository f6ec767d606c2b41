// ads_subsystem.h -- the ads SDK of the engine: the AdsService the game calls, served
// by the built-in house-ads provider, with its callbacks queued for the main thread.
//
// Set up once per engine with installAds(); the game reaches it as
// `engine.service<gr::AdsService>()`. Each frame, right after the platform events,
// the provider's clock advances by the frame's real time, then every queued callback
// is delivered to the listeners. While an ad is on screen the game's time stands still
// (as a phone pauses a game under a full-screen ad) and the card takes all input.
// Invariants: listeners hear nothing from inside a call into the SDK; a time scale the
// game changed while the ad showed is left as the game set it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_card_view.h"
#include "platform/ads/ad_content.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/house_ads_provider.h"
#include "platform/ads/main_thread_queue.h"
#include "platform/core/result.h"
#include "platform/core/subsystem.h"

namespace gr {

class Engine;

class AdsSubsystem : public Subsystem, public AdsService, private AdsEventSink {
 public:
  AdsSubsystem(Engine& engine, AdsSettings settings, AdsProviderMode mode);
  ~AdsSubsystem() override;

  // AdsService
  void addListener(std::weak_ptr<AdsListener> listener) override;
  void removeListener(const AdsListener* listener) override;
  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return provider_.initialized(); }
  bool isReady(const std::string& placementId) const override { return provider_.isReady(placementId); }
  void show(const std::string& placementId) override;

  // Set-up: where the cards' content comes from, and what puts them on screen. Without
  // a view the ads run their course unseen (headless tools); without a source the
  // cards are blank.
  void setContentSource(std::unique_ptr<AdContentSource> source) { content_ = std::move(source); }
  void setView(std::unique_ptr<AdCardView> view) { view_ = std::move(view); }
  AdCardView* view() const { return view_.get(); }

  const AdsSettings& settings() const { return settings_; }
  HouseAdsProvider& provider() { return provider_; }
  const AdOnScreen* onScreen() const { return provider_.onScreen(); }
  // The card's close button (also for tools and tests).
  void pressClose();
  // Posts a callback for the listeners from any thread (the provider does so too).
  MainThreadQueue& queue() { return queue_; }

  void afterEvents(Engine& engine) override;

 private:
  void adReady(const std::string& placementId) override;
  void adStarted(const std::string& placementId) override;
  void adError(const std::string& message) override;
  void adFinished(const std::string& placementId, ShowResult result) override;
  template <class F>
  void deliver(F&& call);
  void freezeGame();
  void thawGame();

  Engine& engine_;
  AdsSettings settings_;
  HouseAdsProvider provider_;
  MainThreadQueue queue_;
  std::vector<std::weak_ptr<AdsListener>> listeners_;
  std::unique_ptr<AdContentSource> content_;
  std::unique_ptr<AdCardView> view_;
  bool frozen_ = false;
  float savedTimeScale_ = 1.0f;
};

// Reads <contentDir>/services.json, adds the ads subsystem to the engine in `mode`
// ("normal", "instant" or "off") and registers it as the engine's AdsService. A bad
// mode or settings file gives a message naming it.
Result installAds(Engine& engine, const std::string& mode, AdsSubsystem** installed = nullptr);

}  // namespace gr
