// goal.h -- the level's goal: opens once every coloured gem is taken, accepts the
// ball, completes the level (fireworks, awards, progress counters) and owns the timed
// level changes (next level, restart, back home) and the ad cadence.
//
// Invariants: `betweenLevel` is set while one of the goal's level changes waits, so a
// second one started meanwhile does nothing and no level is ever reloaded twice.
// `gemsInGame` is fixed when the goal first runs; the gold gem is never in it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template_ref.h"
#include "presentation/level_flow.h"

namespace gr {
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace gr

namespace game {

class AdBreaks;
class Ball;
class GemCounter;
class LevelChanger;
class PauseControl;

class Goal : public LevelFlow {
 public:
  // Effect templates; the copies made from them are kept beside them (a template
  // name cannot also hold the live copy).
  gr::TemplateRef fireworks;        // shown twice at the goal on completion
  gr::TemplateRef winParticle;      // the open-goal look
  gr::TemplateRef currentParticle;  // the closed-goal look, copied at start
  gr::Handle<GemCounter> gemCounter;
  gr::Handle<PauseControl> settingsController;
  gr::Handle<gr::AudioSource> audioSource;  // its own clip is the completion sound
  std::vector<gr::Handle<gr::GameObject>> gemsInGame;
  gr::Handle<gr::Rigidbody> rb;  // nothing reads it
  gr::Handle<LevelChanger> levelChanger;
  // betweenLevel: see LevelFlow.
  gr::Handle<Ball> ball;  // absent in scenes without a ball (the level menus)
  gr::Handle<AdBreaks> ads;
  bool isHardLevel = false;  // nothing reads it
  bool isEasyLevel = false;  // selects the easy or the hard progress counters
  int numberOfSceneLevels = 0;

  gr::Handle<gr::GameObject> fireworksCopy;
  gr::Handle<gr::GameObject> winParticleCopy;
  gr::Handle<gr::GameObject> currentParticleCopy;

  // Real seconds between a completion and the move to the next level.
  static constexpr float kNextLevelWait = 8.0f;

  void SetWinParticle(float gemsCollected);
  void CompleteLevel();
  gr::Routine StartNextLevel(float timeToWait, int nextScene);
  gr::Routine HardRestartGame(float timeToWait);
  gr::Routine StartOver(float timeToWait);
  void ShowVideoOrDisplayAd();

 protected:
  void awake() override;
  void start() override;
  void onTriggerEnter(gr::Collider& other) override;

 private:
  gr::GameObject* copyEffect(const gr::TemplateRef& effect);
  void playFireworks();
  void countCompletion(int position, int& next);
};

}  // namespace game
