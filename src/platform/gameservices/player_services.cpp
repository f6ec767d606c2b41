// player_services.cpp -- routing to the activated SDK, and the answers given without one.
#include "platform/gameservices/player_services.h"

#include "platform/ads/main_thread_queue.h"

namespace gr {

// Calls go to the provider if one is set; without one, sign-in and reports queue a false answer,
// while a screen request is dropped. An empty callback queues nothing, and the posted lambda keeps
// its own copy of the callback.
void PlayerServices::answerLater(const SuccessCallback& done, bool success) {
  if (done) answers_.post([done, success] { done(success); });
}

void PlayerServices::authenticateLocalUser(SuccessCallback done) {
  if (!provider_) return answerLater(done, false);
  provider_->authenticate(std::move(done));
}

void PlayerServices::reportScore(std::int64_t score, const std::string& leaderboardId, SuccessCallback done) {
  if (!provider_) return answerLater(done, false);
  provider_->reportScore(score, leaderboardId, std::move(done));
}

void PlayerServices::showLeaderboardUI(const std::string& leaderboardId) {
  if (provider_) provider_->showLeaderboardUI(leaderboardId);
}

}  // namespace gr
