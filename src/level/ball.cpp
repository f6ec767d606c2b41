// ball.cpp -- driving, drag, jumps, hazards, gems, winning and dying.
#include "level/ball.h"

#include <algorithm>

#include "level/ball_user_control.h"
#include "level/camera_controller.h"
#include "level/gem_counter.h"
#include "level/goal.h"
#include "level/helper_mode.h"
#include "level/last_sound.h"
#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "level/plane_detector.h"
#include "platform/anim/camera_shake.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "presentation/audio_source_extensions.h"
#include "presentation/game_random.h"
#include "presentation/particle_holder.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pause_control.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/scoring.h"
#include "vocabulary/tags.h"
#include "vocabulary/timer.h"

namespace game {

// Runs the ball through a level: it gathers its peers, turns drive and jump calls into changes to
// one rigidbody, and reacts to hazards, gems and the end of the run. awake takes what sits on the
// ball itself and start looks up the rest, so the gem, death and win methods rely on start having
// run. The win and isAlive flags keep an ending from happening twice, and pauseLock on the shared
// settings object is set by both endings.
void Ball::awake() {
  bumpSounds = gr::Handle<LastSound>(getComponent<LastSound>());
  audioSource = gr::Handle<gr::AudioSource>(getComponentInChildren<gr::AudioSource>());
  rigidbody = gr::Handle<gr::Rigidbody>(getComponent<gr::Rigidbody>());
}

void Ball::start() {
  // Searched before attachSkin adds a child, so a collider on the skin cannot be the one found.
  camTarSphereCol = gr::Handle<gr::SphereCollider>(getComponentInChildren<gr::SphereCollider>());
  planes.clear();
  for (PlaneDetector* p : engine().findObjectsOfType<PlaneDetector>()) planes.emplace_back(p);
  settingsController = findPeer<PauseControl>(*this, "SettingsController");
  goal = findPeer<Goal>(*this, "Goal");
  timer = findPeer<Timer>(*this, "Timer");
  scoring = findPeer<Scoring>(*this, "Scoring");
  particleHolder = findPeer<ParticleHolder>(*this, "ParticleHolder");

  // Set before attachSkin, which places the skin here; an ENEMY hit also returns the ball to this
  // spot.
  startPos = transform().position();
  attachSkin();

  if (transform().childCount() == 0) missingPeer(*this, "a camera target as its child 0");
  findPeer<CameraController>(*this, "CameraController")->SetUpCamera(&transform().child(0)->gameObject(), true);

  gemCounter = findPeer<GemCounter>(*this, "GemCounter");
  particleHolder->CreateParticles();

  isAlive = true;
  timer->StartTimer();
  scoring->ResetScores();
  settingsController->SetUpControls();
  // StartDeath and WinGame both leave pauseLock set, so a new ball has to deal with one still on.
  if (settingsController->pauseLock) settingsController->UnPause();

  invokeRepeating("DetectPlanes", 5.0f, 5.0f);
}

// Reads settingsController and startPos, so start must set both first. With no skins listed,
// nothing is attached.
void Ball::attachSkin() {
  const std::vector<gr::TemplateRef>& skins = settingsController->balls;
  if (skins.empty()) return;
  // The store only holds skin numbers the skins screen wrote; anything else shows skin 0.
  int chosen = preferencesOf(*this).getInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0);
  // With four skins, 0 to 3 are kept, while -1 or 4 becomes 0 and the index below stays in range.
  if (chosen < 0 || chosen >= static_cast<int>(skins.size())) chosen = 0;
  engine().instantiate(skins[static_cast<std::size_t>(chosen)], startPos, gr::identityQuat(), &transform());
}

// The push fades as the ball nears desiredSpeed: with 10 wanted, a speed of 4 gives a factor of
// 0.6, and 10 or more gives 0. Speed is the length of the whole velocity, so falling counts too. A
// desiredSpeed of 0 gives no push instead of a division by zero.
void Ball::Move(gr::Vec3 moveDirection) {
  gr::Rigidbody& body = need(rigidbody, *this, "a Rigidbody");
  const float speed = glm::length(body.velocity());
  const float dt = time().deltaTime;
  const float factor = desiredSpeed > 0.0f ? std::clamp((desiredSpeed - speed) / desiredSpeed, 0.0f, 1.0f) : 0.0f;
  body.addForce(moveDirection * (factor * dt * forceConstant), gr::ForceMode::Impulse);
}

// The factor applies once per call, not per second: with a drag of 0.9, 10 becomes 9, then 8.1.
void Ball::SlowBallx() {
  gr::Rigidbody& body = need(rigidbody, *this, "a Rigidbody");
  gr::Vec3 v = body.velocity();
  v.x *= xVelocityDrag;
  body.setVelocity(v);
}

// Leaves x and y alone, so one axis can be slowed while the other keeps its speed.
void Ball::SlowBallz() {
  gr::Rigidbody& body = need(rigidbody, *this, "a Rigidbody");
  gr::Vec3 v = body.velocity();
  v.z *= zVelocityDrag;
  body.setVelocity(v);
}

// Adds to the vertical speed instead of replacing it: falling at 3 with a jumpPower of 8 leaves 5
// upwards. Nothing here checks for ground, so that is up to the caller.
void Ball::BallJump() {
  gr::Rigidbody& body = need(rigidbody, *this, "a Rigidbody");
  body.setVelocity(body.velocity() + gr::Vec3{0.0f, jumpPower, 0.0f});
  need(particleHolder, *this, "a ParticleHolder")
      .playParticle(kJumpParticle, transform().position(), static_cast<gr::GameObject*>(nullptr));
  PlayJumpClip();
}

// A draw of 0 plays nothing, so that jump is silent and the clip at index 0 is not used here.
void Ball::PlayJumpClip() {
  const int i = randomRange(0, static_cast<int>(jumpClips.size()));
  gr::AudioSource* source = audioSource.get();
  if (i != 0 && source && source->enabled()) source->playOnce(jumpClips[static_cast<std::size_t>(i)]);
}

// Once win is set, contacts are ignored, so a ball that has won can neither be sent back nor die.
void Ball::onCollisionEnter(const gr::Collision& collision) {
  if (!collision.gameObject || win) return;
  const std::string& tag = collision.gameObject->tag();
  if (tag == Tags::ENEMY) {
    // Back to the start; the body keeps its velocity and spin.
    transform().setPosition(startPos);
    if (gr::AudioSource* s = audioSource.get()) s->playOnce(teleClip);
    need(particleHolder, *this, "a ParticleHolder")
        .playParticle(kTeleParticle, transform().position(), static_cast<gr::GameObject*>(nullptr));
    // The ball has just jumped to another place, so the planes are updated now instead of at the
    // next repeat, up to 5 seconds away.
    DetectPlanes();
  } else if (tag == Tags::DESTROYEMY && isAlive) {
    // Cleared first, so touching a second such object does not start the death again.
    isAlive = false;
    StartDeath();
  }
}

void Ball::DetectPlanes() {
  for (const gr::Handle<PlaneDetector>& h : planes)
    if (PlaneDetector* plane = h.get()) {
      plane->CheckHeight(gameObject());
      plane->SetRender(plane->IsAbove());
    }
}

void Ball::CollectGem() {
  need(scoring, *this, "a Scoring").AddPrize(GlobalConstants::PURPLE_GEM_PRIZE);
  need(particleHolder, *this, "a ParticleHolder")
      .playParticle(kCollectGemParticle, transform().position(), &gameObject());
  // Raised before the counter is told, so the first gem is passed on as 1.
  gemCount += 1;
  need(gemCounter, *this, "a GemCounter").ChangeCounter(gemCount);
  need(goal, *this, "a Goal").SetWinParticle(GemCount());
}

// Only notes the gem for WinGame; the points and the stored count come from GoldGemCollection.
void Ball::CollectGoldGem() {
  goldGemCollected = true;
  need(particleHolder, *this, "a ParticleHolder")
      .playParticle(kCollectGemParticle, transform().position(), &gameObject());
}

void Ball::GoldGemCollection() {
  const std::string key = PrefKeys::goldGemKey(engine().scenes().activeSceneName());
  Scoring& score = need(scoring, *this, "a Scoring");
  // Added before the key check, so a replay still earns the bonus though the stored count does not
  // move.
  score.bonusPoints += score.goldGemPrize;
  gr::PrefsStore& prefs = preferencesOf(*this);
  if (prefs.hasKey(key)) return;
  // Marks this scene as counted: a counter at 3 goes to 4 the first time and stays at 4 on later
  // runs.
  prefs.setInt(key, 1);
  const std::string& counter = need(goal, *this, "a Goal").isEasyLevel
                                   ? GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS
                                   : GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS;
  prefs.setInt(counter, prefs.getInt(counter, 0) + 1);
}

void Ball::ExplodeBlockPrizeCollect() {
  need(scoring, *this, "a Scoring").AddPrize(GlobalConstants::EXPLODE_BLOCK_PRIZE);
}

// The ball stays active during the zoom; KillPlayer is what switches it off.
void Ball::StartDeath() {
  need(settingsController, *this, "a SettingsController").pauseLock = true;
  findPeer<CameraController>(*this, "CameraController")->ZoomCamera();
}

// The sound and particles are started before the ball is deactivated, and the particles get no
// parent, so they do not vanish with it.
void Ball::KillPlayer() {
  if (LastSound* bumps = bumpSounds.get())
    if (gr::AudioSource* pop = bumps->childAudioSource.get()) AudioSourceExtensions::PlayAfterDestroy(*pop);
  if (deathParticle) engine().instantiate(deathParticle, transform().position(), gr::identityQuat());
  if (auto* shake = getComponent<gr::CameraShake>()) shake->Shake();
  gameObject().setActive(false);
}

void Ball::WinGame() {
  if (win) return;
  win = true;
  // A helped run opens the next level but keeps no time.
  if (!HelperMode::HelpedRun(engine())) need(timer, *this, "a Timer").SaveTime(engine().scenes().activeSceneIndex());
  if (auto* control = getComponent<BallUserControl>()) control->allowJump = false;
  gr::Rigidbody& body = need(rigidbody, *this, "a Rigidbody");
  // Zeroing the velocity alone would let the ball start falling again, so gravity goes off as well
  // and it hangs where it won.
  body.useGravity = false;
  PauseControl& settings = need(settingsController, *this, "a SettingsController");
  settings.pauseLock = true;
  settings.FadeControls();
  body.setVelocity(gr::Vec3{0.0f});
  // With the gold gem in hand the confirm menu opens over the level, and the camera zoom is not
  // started from here.
  if (goldGemCollected)
    loadOverlayScene(*this, GlobalConstants::CONFIRM_REWARD_VIDEO_MENU);
  else
    findPeer<CameraController>(*this, "CameraController")->ZoomCamera();
}

}  // namespace game
