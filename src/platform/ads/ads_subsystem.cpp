// ads_subsystem.cpp -- listeners, the callback queue, the card on screen and the
// game's clock held still under it.
#include "platform/ads/ads_subsystem.h"

#include <algorithm>

#include "platform/ads/house_ad_card.h"
#include "platform/core/engine.h"
#include "platform/input/input_registry.h"
#include "platform/ui/ui_components.h"

namespace gr {

// Connects the game, the ads provider and the card. Calls from the game go to the provider, whose
// events come back through the private sink methods and are queued as listener callbacks.
// afterEvents moves the provider's clock on each frame and then drains that queue. A successful
// show freezes game time and input, and adFinished releases them.
AdsSubsystem::AdsSubsystem(Engine& engine, AdsSettings settings, AdsProviderMode mode)
    : engine_(engine), settings_(settings), provider_(std::move(settings), mode, *this) {}

AdsSubsystem::~AdsSubsystem() {
  // The service is cleared only if it is still this object, so a replacement registered since then
  // stays in place.
  if (engine_.service<AdsService>() == this) engine_.setService<AdsService>(nullptr);
}

void AdsSubsystem::addListener(std::weak_ptr<AdsListener> listener) {
  // Weak pointers have no equality test, so the raw address is used to refuse a second
  // registration, which would deliver each callback twice.
  const AdsListener* raw = listener.lock().get();
  if (!raw) return;
  for (const auto& l : listeners_)
    if (l.lock().get() == raw) return;
  listeners_.push_back(std::move(listener));
}

void AdsSubsystem::removeListener(const AdsListener* listener) {
  // Entries whose listener has been freed are dropped in the same pass.
  std::erase_if(listeners_, [&](const std::weak_ptr<AdsListener>& l) {
    auto alive = l.lock();
    return !alive || alive.get() == listener;
  });
}

void AdsSubsystem::initialize(const std::string& gameId, bool testMode) {
  provider_.initialize(gameId, testMode);
}

void AdsSubsystem::show(const std::string& placementId) {
  // A refused show must not freeze the game.
  if (!provider_.show(placementId)) return;
  freezeGame();
  if (view_) {
    const AdCard card = content_ ? content_->nextCard(placementId) : AdCard{};
    view_->open(card, *provider_.onScreen(), [this] { pressClose(); });
  }
}

void AdsSubsystem::pressClose() {
  provider_.close();
}

void AdsSubsystem::afterEvents(Engine& engine) {
  // Real time is needed here: the game's time scale is 0 under an ad, so scaled time would never
  // move the countdown.
  provider_.advance(engine.time().unscaledDeltaTime);
  // The advance above may have ended the ad, so both the view and the ad are checked again before
  // the update.
  if (view_ && view_->isOpen())
    if (const AdOnScreen* ad = provider_.onScreen()) view_->update(*ad);
  queue_.drain();
}

// Runs `call(listener)` for every live listener, later, on the main thread.
template <class F>
void AdsSubsystem::deliver(F&& call) {
  queue_.post([this, call = std::forward<F>(call)] {
    auto snapshot = listeners_;  // a callback may add or remove listeners
    // A listener removed by an earlier callback in this round is still in the snapshot and gets
    // this call if it is alive.
    for (const auto& weak : snapshot)
      if (auto listener = weak.lock()) call(*listener);
  });
}

void AdsSubsystem::adReady(const std::string& placementId) {
  deliver([placementId](AdsListener& l) { l.onAdsReady(placementId); });
}

void AdsSubsystem::adStarted(const std::string& placementId) {
  deliver([placementId](AdsListener& l) { l.onAdsDidStart(placementId); });
}

void AdsSubsystem::adError(const std::string& message) {
  deliver([message](AdsListener& l) { l.onAdsDidError(message); });
}

void AdsSubsystem::adFinished(const std::string& placementId, ShowResult result) {
  // The card closes and the game thaws at once, while the callback waits in the queue.
  if (view_ && view_->isOpen()) view_->close();
  thawGame();
  deliver([placementId, result](AdsListener& l) { l.onAdsDidFinish(placementId, result); });
}

void AdsSubsystem::freezeGame() {
  Time& t = engine_.time();
  savedTimeScale_ = t.timeScale;
  t.timeScale = 0.0f;
  frozen_ = true;
  if (InputRegistry* input = InputRegistry::of(engine_)) input->setBlocked(true);
}

void AdsSubsystem::thawGame() {
  // An ad can finish without having frozen anything. Without this check, a game paused at scale 0
  // would be set running at the saved scale.
  if (!frozen_) return;
  frozen_ = false;
  if (InputRegistry* input = InputRegistry::of(engine_)) input->setBlocked(false);
  Time& t = engine_.time();
  // With a saved scale of 1, a scale still at 0 goes back to 1, while 0.5 set by the game during
  // the ad stays.
  if (t.timeScale == 0.0f) t.timeScale = savedTimeScale_;
}

Result installAds(Engine& engine, const std::string& mode, AdsSubsystem** installed) {
  const std::optional<AdsProviderMode> parsed = parseAdsProviderMode(mode);
  if (!parsed) return Result::fail("ads: unknown provider mode \"" + mode + "\" (expected normal, instant or off)");
  AdsSettings settings;
  // The mode, settings and layout checks all come before the subsystem is added, so a failure
  // there leaves none behind.
  if (Result r = loadAdsSettings(engine.contentDir() + "/" + kServicesSettingsFile, settings); !r) return r;
  registerUiComponents();  // the card is made of UI widgets
  if (Result r = HouseAdCard::checkLayout(engine); !r) return Result::fail("ads: " + r.message());
  AdsSubsystem& ads = engine.addSubsystem<AdsSubsystem>(engine, std::move(settings), *parsed);
  ads.setView(std::make_unique<HouseAdCard>(engine));
  engine.setService<AdsService>(&ads);
  if (installed) *installed = &ads;
  return Result::ok();
}

}  // namespace gr
