// game_services_controller.cpp -- sign-in, the score report and the leaderboard screen.
#include "services/game_services_controller.h"

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/gameservices/game_services_sdk.h"
#include "platform/gameservices/game_services_settings.h"
#include "platform/gameservices/player_services.h"
#include "vocabulary/malformed_scene.h"

namespace game {

namespace {

// The SDK pieces of the current engine; a game without them is set up wrongly.
template <class T>
T& required(const char* what) {
  // The engine is looked up afresh on each call, so the result follows whichever engine is
  // current. A missing engine and a missing service both give a null pointer here and end in the
  // same report.
  gr::Engine* engine = gr::Engine::current();
  if (T* found = engine ? engine->service<T>() : nullptr) return *found;
  // Nothing is returned after this call, so malformedScene must not come back to its caller.
  malformedScene("GameServicesController",
                 std::string("no ") + what + " is registered with the engine (gr::installGameServices)");
}

gr::GameServicesSdk& sdk() {
  return required<gr::GameServicesSdk>("game-services SDK");
}
gr::PlayerServices& playerServices() {
  return required<gr::PlayerServices>("player services");
}

}  // namespace

// The reference points into the current engine's settings service, so don't keep it beyond that
// engine's life.
const std::string& GameServicesController::LEADERBOARD_HIGH_SCORE_ID() {
  return required<gr::GameServicesSettings>("game-services settings").leaderboardHighScoreId;
}

void GameServicesController::start() {
  AuthenticateUser();
}

void GameServicesController::AuthenticateUser() {
  const gr::ClientConfiguration configuration = gr::ClientConfigurationBuilder().build();
  sdk().initializeInstance(configuration);
  sdk().activate();
  // The empty callback drops the answer, so signing in leaves loggedIn as it was.
  playerServices().authenticateLocalUser([](bool /*success*/) {});
}

// loggedIn keeps its earlier value until the callback runs. The callback captures nothing and
// writes a static, so it doesn't depend on a component still being alive.
void GameServicesController::PostToLeaderboard(int newScore) {
  playerServices().reportScore(static_cast<std::int64_t>(newScore), LEADERBOARD_HIGH_SCORE_ID(),
                               [](bool success) { loggedIn = success; });
}

void GameServicesController::ShowLeaderboardUI() {
  playerServices().showLeaderboardUI(LEADERBOARD_HIGH_SCORE_ID());
}

}  // namespace game
