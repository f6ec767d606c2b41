// camera_controller.cpp -- following, the two zooms and the fixed views.
#include "level/camera_controller.h"

#include "level/ball.h"
#include "level/goal.h"
#include "level/level_peers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "presentation/audio_source_extensions.h"
#include "presentation/music_and_skybox.h"
#include "vocabulary/global_constants.h"

namespace game {
namespace {

// Euler angles in degrees with a world position, assigned as a pair by SetUpCamera in scenes where
// the camera follows nothing.
struct FixedView {
  gr::Vec3 euler;
  gr::Vec3 position;
};
constexpr FixedView kFinaleView{{32.0f, 0.0f, 0.0f}, {17.0f, 0.0f, -11.0f}};
constexpr FixedView kSplashView{{22.0f, 58.0f, 0.0f}, {12.0f, -12.0f, 6.0f}};

// The point `maxDelta` from `current` towards `target` (away from it when negative),
// never past it.
gr::Vec3 moveTowards(gr::Vec3 current, gr::Vec3 target, float maxDelta) {
  const gr::Vec3 d = target - current;
  const float dist = glm::length(d);
  // The zero test comes first because the division below needs a length. A negative maxDelta skips
  // the snap and steps away: from 10 units with -0.1 the result lies 10.1 units off.
  if (dist == 0.0f || (maxDelta >= 0.0f && dist <= maxDelta)) return target;
  return current + d / dist * maxDelta;
}

}  // namespace

void CameraController::start() {
  sound = gr::Handle<gr::AudioSource>(getComponentInChildren<gr::AudioSource>());
  SetUpCamera(cameraTarget.get(), activeGame);
}

// An active call with a player sets the tilt and leaves the position to fixedUpdate. Any other
// call falls through to the scene name, and a scene without a fixed view keeps its present pose
// and target.
void CameraController::SetUpCamera(gr::GameObject* player, bool isactive) {
  auto* music = getComponentInChildren<MusicAndSkybox>();
  if (!music) missingPeer(*this, "a MusicAndSkybox on the camera or its children");
  music->SetMusicAndSkybox();
  activeGame = isactive;
  if (isactive && player) {
    cameraTarget = gr::Handle<gr::GameObject>(player);
    transform().setEulerAngles({kFollowTilt, 0.0f, 0.0f});
    return;
  }
  const std::string scene = engine().scenes().activeSceneName();
  const FixedView* view = scene == GlobalConstants::FINALE          ? &kFinaleView
                          : scene == GlobalConstants::SPLASH_SCREEN ? &kSplashView
                                                                    : nullptr;
  if (!view) return;
  // With no target fixedUpdate does nothing, even if isactive was true, so the position set below
  // stays put.
  cameraTarget.reset();
  transform().setEulerAngles(view->euler);
  transform().setPosition(view->position);
}

// Both zooms clear activeGame first, or this would pull the camera back to the offset at the next
// physics step.
void CameraController::fixedUpdate() {
  gr::GameObject* target = cameraTarget.get();
  if (activeGame && target) transform().setPosition(target->transform().position() + offset);
}

// The zoom is picked from the ball's win flag, so a win has to be recorded before this is called.
void CameraController::ZoomCamera() {
  gr::GameObject& target = need(cameraTarget, *this, "a camera target to zoom on");
  gr::Transform* carrier = target.transform().parent();
  Ball* playerBall = carrier ? carrier->gameObject().getComponent<Ball>() : nullptr;
  if (!playerBall) missingPeer(*this, "a camera target carried by the Ball");
  activeGame = false;
  if (playerBall->win)
    startRoutine(ZoomInWin());
  else
    startRoutine(ZoomInKilled(gr::Handle<Ball>(playerBall)));
}

float CameraController::distanceToTarget() const {
  const gr::GameObject* target = cameraTarget.get();
  // The 0 for a lost target ends the death zoom's loop, but it would keep the win zoom's loop
  // going; there the separate cameraTarget test is what stops it.
  return target ? glm::distance(transform().position(), target->transform().position()) : 0.0f;
}

gr::Routine CameraController::ZoomInKilled(gr::Handle<Ball> playerBall) {
  activeGame = false;
  // Physics and game time stand still during the zoom, which is why its step is a fixed distance
  // per frame: from 15 units up at 0.1 a frame, closing in to 8 takes about 70 frames.
  engine().time().timeScale = 0.0f;
  // The test uses the distance of the previous frame, so the camera ends one step
  // past the first position within the stop distance.
  float d = distanceToTarget();
  while (d > kDeathZoomStop && cameraTarget) {
    d = distanceToTarget();
    transform().setLocalPosition(moveTowards(transform().localPosition(), cameraTarget->transform().position(), speed));
    co_await gr::endOfFrame();
  }
  // The scale belongs to the engine, not to the camera, so the freeze has to be undone here before
  // the restart goes on.
  engine().time().timeScale = 1.0f;
  if (gr::AudioSource* s = sound.get()) AudioSourceExtensions::FadeOut(*s, kMusicFade);
  // The target is a child of the ball. It is detached before KillPlayer, so what happens to the
  // ball's object no longer reaches the point the camera looks at.
  if (gr::GameObject* target = cameraTarget.get()) target->transform().setParent(nullptr, true);
  Goal& goal = *findPeer<Goal>(*this, "Goal");
  startRoutine(goal.HardRestartGame(kRestartWait));
  // The zoom spans many frames, so the ball is held by handle and skipped if it has gone
  // meanwhile.
  if (Ball* b = playerBall.get()) b->KillPlayer();
}

// Game time keeps running here. With a resting ball, a third of 0.1 per frame takes the camera
// from 15 to 24 units in about 270 frames.
gr::Routine CameraController::ZoomInWin() {
  activeGame = false;
  float d = distanceToTarget();
  while (d < kWinZoomStop && cameraTarget) {
    d = distanceToTarget();
    const gr::Vec3 pivot = cameraTarget->transform().position();
    transform().setLocalPosition(moveTowards(transform().localPosition(), pivot, -speed / 3.0f));
    // Turning about the target keeps the distance just set, so the swing does not disturb the
    // loop's test. Unlike the pull-back it follows game time: 4.5 seconds give 45 degrees.
    transform().rotateAround(pivot, {1.0f, 0.0f, 0.0f}, kWinSwingPerSecond * time().deltaTime);
    co_await gr::endOfFrame();
  }
  if (gr::AudioSource* s = sound.get()) AudioSourceExtensions::FadeOut(*s, kMusicFade);
}

}  // namespace game
