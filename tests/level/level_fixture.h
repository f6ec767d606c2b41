// level_fixture.h -- a running test level for the level-play tests: a headless engine
// with physics and the input registry, an in-memory preferences store, a recording
// ads SDK, and a small level scene written from JSON (ball, camera, goal, gems, counter,
// floor, bottom plane, controls, and the kept-alive object with the settings, the
// transition and the ads).
//
// The camera target carries no audio source: in the game it holds the death "pop", which
// removes the target when the clip ends, and these tests run without sound (clips of
// length 0), where it would be gone before a test could look at it.
//
// The level is saved under the scene-list path of its name (in a private content folder
// that links to the game's real assets), so the goal sees the level's real position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/ball.h"
#include "level/ball_user_control.h"
#include "level/camera_controller.h"
#include "level/gem_counter.h"
#include "level/goal.h"
#include "level/plane_detector.h"
#include "menus/settings_controller.h"
#include "platform/ads/ads_service.h"
#include "platform/input/input_registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "presentation/level_changer.h"
#include "services/ads.h"
#include "test_engine.h"

namespace game::test {

// An ads SDK whose placements are always ready; it remembers what it was asked to show.
class RecordingAds : public gr::AdsService {
 public:
  void addListener(std::weak_ptr<gr::AdsListener> listener) override { listeners.push_back(std::move(listener)); }
  void removeListener(const gr::AdsListener*) override {}
  void initialize(const std::string&, bool) override { initialized = true; }
  bool isInitialized() const override { return initialized; }
  bool isReady(const std::string&) const override { return true; }
  void show(const std::string& placementId) override { shown.push_back(placementId); }

  int count(const std::string& placementId) const;

  std::vector<std::weak_ptr<gr::AdsListener>> listeners;
  std::vector<std::string> shown;
  bool initialized = false;
};

struct LevelOptions {
  std::string scene = "Donut";  // a level name of the scene list
  int gems = 3;                 // coloured gems, in a row at z = 4, 6, 8...
  bool goldGem = false;         // a gold gem at (-4, 0.5, 4)
  bool easy = true;             // the goal's isEasyLevel
  gr::Vec3 ballStart{0.0f, 0.5f, 0.0f};
  std::string ballFields;    // extra fields of the Ball component: "\"jumpPower\": 5"
  bool levelBall = false;    // the levels' own ball ("Level/Ball") in place of the plain one
  std::string extraObjects;  // more root objects: ", {...}, {...}"

  LevelOptions& in(std::string name) {
    scene = std::move(name);
    return *this;
  }
  LevelOptions& withGems(int n) {
    gems = n;
    return *this;
  }
  LevelOptions& withGoldGem() {
    goldGem = true;
    return *this;
  }
  LevelOptions& easyLevel(bool isEasy) {
    easy = isEasy;
    return *this;
  }
  LevelOptions& ballAt(gr::Vec3 p) {
    ballStart = p;
    return *this;
  }
  LevelOptions& ball(std::string fields) {
    ballFields = std::move(fields);
    return *this;
  }
  LevelOptions& withLevelBall() {
    levelBall = true;
    return *this;
  }
  LevelOptions& with(std::string objects) {
    extraObjects = std::move(objects);
    return *this;
  }
};

class LevelTest : public ::testing::Test {
 protected:
  LevelTest();
  ~LevelTest() override;

  // Writes the level, loads it in place of everything and runs its first frame.
  void loadLevel(const LevelOptions& options = {});

  gr::Engine& engine() { return test_.engine(); }
  void step(int frames = 1) { test_.step(frames); }
  void stepSeconds(double seconds) { test_.stepSeconds(seconds); }

  Ball& ball();
  BallUserControl& control();
  gr::Rigidbody& body();
  Goal& goal();
  CameraController& camera();
  SettingsController& settings();
  LevelChanger& levelChanger();
  Ads& ads();
  GemCounter& counter();
  gr::GameObject& object(const std::string& name);
  gr::PrefsStore& prefs() { return *prefs_; }
  RecordingAds& adsSdk() { return adsSdk_; }

  // The stick and buttons, fed through the input registry as a control would.
  void setStick(float horizontal, float vertical);
  void pressButton(const std::string& name);  // held from the next frame until released
  void releaseButton(const std::string& name);

  // Puts the ball somewhere (a teleport: its velocity is kept).
  void placeBall(gr::Vec3 position);
  // Moves the ball onto the named object and runs `frames` frames.
  void rollInto(const std::string& name, int frames = 2);
  // Whether a scene of that name is open.
  bool sceneOpen(const std::string& name);
  // Runs frames until the level changer starts a fade (at most `limit`); how many ran.
  int framesUntilFade(int limit);

  static std::string contentDir();

 private:
  gr::InputRegistry& input();

  std::unique_ptr<gr::PrefsStore> prefs_;
  RecordingAds adsSdk_;
  gr::test::TestEngine test_;
  gr::InputRegistry::SourceId source_ = 0;
};

}  // namespace game::test
