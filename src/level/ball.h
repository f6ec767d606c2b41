// ball.h -- the player's ball: turns the chosen direction into driving impulses,
// jumps, reacts to red tele blocks and blocks of death, counts gems and runs the
// ball's side of winning and dying.
//
// Invariants: one Ball per level scene, on the object tagged "Player" whose child 0 is
// the camera target (the skin copied at start goes after it). `win` and a false
// `isAlive` are final for the scene's life; `gemCount` only rises.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/template_ref.h"

namespace gr {
class Rigidbody;
class SphereCollider;
class AudioSource;
}  // namespace gr

namespace game {

class Timer;
class Scoring;
class GemCounter;
class Goal;
class PlaneDetector;
class ParticleHolder;
class LastSound;
class PauseControl;

class Ball : public gr::Component {
 public:
  float jumpPower = 400.0f;       // upward speed added by one jump
  float desiredSpeed = 10.0f;     // speed at which the driving impulse falls to zero
  float forceConstant = 5.0f;     // scale of the driving impulse
  gr::TemplateRef deathParticle;  // effect copied where the ball dies
  float xVelocityDrag = 0.8f;     // idle drag factors, applied once per frame
  float zVelocityDrag = 0.8f;
  gr::Handle<GemCounter> gemCounter;
  bool isAlive = false;
  bool win = false;
  gr::Handle<gr::Rigidbody> rigidbody;
  int gemCount = 0;
  gr::Handle<Goal> goal;
  std::vector<gr::Handle<PlaneDetector>> planes;
  gr::Handle<gr::SphereCollider> camTarSphereCol;  // nothing reads it
  gr::Handle<ParticleHolder> particleHolder;
  gr::Handle<gr::AudioSource> audioSource;
  std::vector<gr::AudioClip> jumpClips;  // clip 0 is never played
  gr::AudioClip teleClip;
  gr::Handle<LastSound> bumpSounds;
  gr::Vec3 startPos{0.0f};
  gr::Handle<PauseControl> settingsController;
  gr::Handle<Timer> timer;
  gr::Handle<Scoring> scoring;
  bool goldGemCollected = false;

  float GemCount() const { return static_cast<float>(gemCount); }

  void Move(gr::Vec3 moveDirection);
  void SlowBallx();
  void SlowBallz();
  void BallJump();
  void PlayJumpClip();
  void DetectPlanes();
  void CollectGem();
  void CollectGoldGem();
  void GoldGemCollection();
  void StartDeath();
  void KillPlayer();
  void WinGame();
  void ExplodeBlockPrizeCollect();

 protected:
  void awake() override;
  void start() override;
  void onCollisionEnter(const gr::Collision& collision) override;

 private:
  void attachSkin();
};

}  // namespace game
