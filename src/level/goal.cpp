// goal.cpp -- opening the goal, completing the level, the timed level changes and the
// ad cadence.
#include "level/goal.h"

#include "level/ad_breaks.h"
#include "level/ball.h"
#include "level/gem_counter.h"
#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "presentation/level_changer.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/pause_control.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/tags.h"

namespace game {
namespace {}  // namespace

void Goal::awake() {
  gemsInGame.clear();
  audioSource = gr::Handle<gr::AudioSource>(getComponentInChildren<gr::AudioSource>());
}

void Goal::start() {
  // Nothing in this class removes entries when gems are destroyed, so the size stays the level's
  // total, which the win tests below compare against. The gold gem has its own tag and is not
  // required.
  for (gr::GameObject* gem : engine().findGameObjectsWithTag(Tags::GEM)) gemsInGame.emplace_back(gem);
  ads = findPeer<AdBreaks>(*this, "Ads");
  settingsController = findPeer<PauseControl>(*this, "SettingsController");
  if (gr::GameObject* copy = copyEffect(currentParticle)) currentParticleCopy = gr::Handle<gr::GameObject>(copy);
  levelChanger = findPeer<LevelChanger>(*this, "LevelChanger");
  ball = gr::Handle<Ball>(engine().findObjectOfType<Ball>());
  numberOfSceneLevels = LevelCatalogue::LAST_LEVEL;
  // The counter is demanded only after this test, so a scene without a ball can do without one.
  if (!ball) return;
  gr::GameObject* counter = engine().find("Counter");
  GemCounter* gc = counter ? counter->getComponent<GemCounter>() : nullptr;
  if (!gc) missingPeer(*this, "an object named \"Counter\" with a GemCounter");
  gemCounter = gr::Handle<GemCounter>(gc);
  gc->SetGemCounter(static_cast<int>(gemsInGame.size()));
}

gr::GameObject* Goal::copyEffect(const gr::TemplateRef& effect) {
  // Scenes without a ball (the level menus) hold a goal without effects.
  if (!effect) return nullptr;
  return engine().instantiate(effect, transform().position(), gr::identityQuat());
}

// Takes the running total: with 5 gems, 4 returns at once and 5 swaps the closed effect for the
// open one. Each further call at the full count would add another copy.
void Goal::SetWinParticle(float gemsCollected) {
  if (gemsCollected < static_cast<float>(gemsInGame.size())) return;
  if (gr::GameObject* closed = currentParticleCopy.get())
    if (auto* effect = closed->getComponentInChildren<gr::ParticleSystem>()) effect->Stop();
  if (gr::GameObject* copy = copyEffect(winParticle)) winParticleCopy = gr::Handle<gr::GameObject>(copy);
}

void Goal::onTriggerEnter(gr::Collider& other) {
  if (!other.gameObject().compareTag(Tags::PLAYER)) return;
  Ball* b = ball.get();
  // The win test keeps a second contact from completing the level twice. A level with no gems is
  // open from the start, as 0 < 0 is false.
  if (!b || b->win || b->GemCount() < static_cast<float>(gemsInGame.size())) return;
  b->WinGame();
  // With the gold gem taken this handler stops after WinGame and does not start the completion
  // itself.
  if (!b->goldGemCollected) CompleteLevel();
}

void Goal::playFireworks() {
  gr::GameObject* first = copyEffect(fireworks);
  if (!first) return;
  fireworksCopy = gr::Handle<gr::GameObject>(first);
  first->transform().rotate(gr::Vec3{1.0f, 0.0f, 0.0f}, -90.0f);
  // The second copy is made from the first, already turned copy, then turned again
  // from no rotation: both point up.
  if (gr::GameObject* second = engine().instantiate(*first, transform().position(), gr::identityQuat()))
    second->transform().rotate(gr::Vec3{1.0f, 0.0f, 0.0f}, -90.0f);
}

void Goal::CompleteLevel() {
  const int position = engine().scenes().activeSceneIndex();
  playFireworks();
  if (gr::AudioSource* s = audioSource.get()) s->playOnce();
  loadOverlayScene(*this, GlobalConstants::AWARDS);
  // The lambda below holds this by reference and countCompletion may redirect it to the finale, so
  // StartNextLevel has to come after the transaction.
  int next = position + 1;
  // The counters are read and raised in one transaction on the store as it is now.
  preferencesOf(*this).transaction([&] { countCompletion(position, next); });
  startRoutine(StartNextLevel(kNextLevelWait, next));
}

// Runs inside CompleteLevel's transaction. `position` is the scene index of the finished level,
// and `next` is changed in the hard branch alone.
void Goal::countCompletion(int position, int& next) {
  gr::PrefsStore& prefs = preferencesOf(*this);
  if (isEasyLevel) {
    const std::string& key = GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED;
    // The badge test reads the count before this completion raises it.
    if (prefs.getInt(key, 0) >= GlobalConstants::INT_OF_EASY_LEVELS &&
        !prefs.hasKey(GlobalConstants::BONUS_LEVELS_STAR))
      prefs.setInt(GlobalConstants::BONUS_LEVELS_STAR, PrefKeys::BADGE_SHOWN);
    // One step per completion, and none for a replay: with 4 done, finishing level 5 gives 5,
    // level 7 also gives 5, and level 3 leaves 4.
    const int done = prefs.getInt(key, 0);
    if (done < position) prefs.setInt(key, done + 1);
    return;
  }
  const std::string& key = GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED;
  const int done = prefs.getInt(key, 0);
  // Hard levels follow the easy ones in scene order, so the easy count is added before comparing:
  // with 2 hard levels done, the third raises the count and the second does not.
  if (position > done + GlobalConstants::INT_OF_EASY_LEVELS) prefs.setInt(key, done + 1);
  if (next > numberOfSceneLevels) next = GlobalConstants::INT_OF_FINALE;
}

// betweenLevel is the gate shared by the three timed changes: the first to start wins, and one
// started during its wait ends after a frame without changing the scene. It also keeps the pause
// menu from opening.
gr::Routine Goal::StartNextLevel(float timeToWait, int nextScene) {
  if (!betweenLevel) {
    gr::Handle<Goal> self(this);
    betweenLevel = true;
    co_await gr::waitRealtime(timeToWait);
    if (!self) co_return;
    const Ball* b = ball.get();
    // No ad is started after a run with the gold gem, or when the next scene lies past the last
    // level.
    if (!(b && b->goldGemCollected) && nextScene <= numberOfSceneLevels)
      startRoutine(need(ads, *this, "Ads").ShowDisplayAd());
    need(levelChanger, *this, "a LevelChanger").FadeToLevel(nextScene);
    betweenLevel = false;
  }
  co_await gr::endOfFrame();
}

gr::Routine Goal::HardRestartGame(float timeToWait) {
  if (!betweenLevel) {
    // CameraController runs this as its own routine, so the goal can disappear during the wait.
    // The handle is tested before any member is touched again.
    gr::Handle<Goal> self(this);
    betweenLevel = true;
    co_await gr::waitRealtime(timeToWait);
    if (!self) co_return;
    AdBreaks& a = need(ads, *this, "Ads");
    // Counting from 0, two restarts only raise the counter and the third calls
    // ShowVideoOrDisplayAd and resets it.
    if (a.lastDeathad == 2) {
      ShowVideoOrDisplayAd();
      a.lastDeathad = 0;
    } else {
      a.lastDeathad += 1;
    }
    need(levelChanger, *this, "a LevelChanger").FadeToLevel(engine().scenes().activeSceneName());
    betweenLevel = false;
  }
  co_await gr::endOfFrame();
}

gr::Routine Goal::StartOver(float timeToWait) {
  if (!betweenLevel) {
    gr::Handle<Goal> self(this);
    betweenLevel = true;
    co_await gr::waitRealtime(timeToWait);
    if (!self) co_return;
    startRoutine(need(ads, *this, "Ads").ShowDisplayAd());
    need(levelChanger, *this, "a LevelChanger").FadeToLevel(GlobalConstants::SPLASH_SCREEN);
    betweenLevel = false;
  }
  co_await gr::endOfFrame();
}

// A cycle of four calls, from 0: nothing, display ad, nothing, video ad. As HardRestartGame calls
// it on every third restart, the full cycle spans 12 restarts.
void Goal::ShowVideoOrDisplayAd() {
  AdBreaks& a = need(ads, *this, "Ads");
  switch (a.lastLevelad) {
    case 1:
      startRoutine(a.ShowDisplayAd());
      a.lastLevelad = 2;
      break;
    case 3:
      startRoutine(a.ShowVideoAd());
      a.lastLevelad = 0;
      break;
    default:
      a.lastLevelad += 1;
      break;
  }
}

}  // namespace game
