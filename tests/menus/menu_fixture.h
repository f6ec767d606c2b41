// menu_fixture.h -- the menus over a test home scene, and a small running level for
// the pause menu: a headless engine with the UI (1280x720), physics and input, an
// in-memory store, a recording ads SDK and leaderboard, and the game's real menu
// scenes, templates and sprites.
//
// The test home stands in for "Splash Screen" (the real one carries the full diorama
// and the real ball skins): the kept-alive manager with settings, transition and ads,
// a timer, a scorer, a goal, a camera, the menu ball and the home scene's controller.
// It lives in a private content folder that links to the game's own content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/goal.h"
#include "menus/settings_controller.h"
#include "platform/ads/ads_service.h"
#include "platform/core/engine.h"
#include "platform/gameservices/player_services.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "presentation/level_changer.h"
#include "services/ads.h"
#include "test_engine.h"

namespace game::test {

// An ads SDK that remembers what it was asked to show; placements are ready unless told.
class RecordingAds : public gr::AdsService {
 public:
  void addListener(std::weak_ptr<gr::AdsListener>) override {}
  void removeListener(const gr::AdsListener*) override {}
  void initialize(const std::string&, bool) override { initialized = true; }
  bool isInitialized() const override { return initialized; }
  bool isReady(const std::string&) const override { return ready; }
  void show(const std::string& placementId) override { shown.push_back(placementId); }
  int count(const std::string& placementId) const;

  std::vector<std::string> shown;
  bool initialized = false;
  bool ready = true;
};

// A leaderboard that remembers the scores reported to it and the screens asked for.
class RecordingLeaderboard : public gr::PlayerServicesProvider {
 public:
  void authenticate(gr::SuccessCallback done) override { done(true); }
  bool authenticated() const override { return true; }
  void reportScore(std::int64_t score, const std::string&, gr::SuccessCallback done) override {
    scores.push_back(score);
    done(true);
  }
  void showLeaderboardUI(const std::string&) override { ++screensShown; }

  std::vector<std::int64_t> scores;
  int screensShown = 0;
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest();
  ~MenuTest() override;

  // The test home in place of everything, after its first frame (no main menu yet).
  void openHome();
  // The home with the main menu over it (its delay played out).
  void openMainMenu();
  // A scene laid over the open ones, after its first frame.
  void openOverlay(const std::string& name);
  // A running test level (position 3, "Donut") with ball, controls and the manager.
  void openLevel();

  void step(int frames = 1) { test_.step(frames); }
  void stepSeconds(double seconds) { test_.stepSeconds(seconds); }
  gr::Engine& engine() { return test_.engine(); }
  gr::PrefsStore& prefs() { return *prefs_; }
  RecordingAds& adsSdk() { return adsSdk_; }
  RecordingLeaderboard& leaderboard() { return leaderboard_; }

  bool sceneOpen(const std::string& name);
  gr::GameObject& object(const std::string& path);
  template <class T>
  T& component(const std::string& path);
  template <class T>
  T& single();

  // A real press and release at the centre of the object's laid-out rectangle.
  void tap(const std::string& path);

  SettingsController& settings() { return single<SettingsController>(); }
  LevelChanger& levelChanger() { return single<LevelChanger>(); }
  Ads& ads() { return single<Ads>(); }
  Goal& goal() { return single<Goal>(); }

  static std::string contentDir();

 public:
  static constexpr int kSkins = 18;

 private:
  std::unique_ptr<gr::PrefsStore> prefs_;
  RecordingAds adsSdk_;
  RecordingLeaderboard leaderboard_;
  gr::test::TestEngine test_;
  std::unique_ptr<gr::MainThreadQueue> answers_;
  std::unique_ptr<gr::PlayerServices> players_;
  std::unique_ptr<struct ServicesStandIns> services_;
};

template <class T>
T& MenuTest::component(const std::string& path) {
  T* c = object(path).getComponent<T>();
  if (!c) throw std::runtime_error("\"" + path + "\" has no such component");
  return *c;
}

template <class T>
T& MenuTest::single() {
  T* found = engine().findObjectOfType<T>();
  if (!found) throw std::runtime_error("the open scenes hold no such component");
  return *found;
}

}  // namespace game::test
