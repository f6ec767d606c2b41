// camera_controller.h -- the scene camera: follows the ball from 15 units above,
// tilted down 80 degrees; pulls back and swings down on a win; freezes the game and
// closes in on a death, then hands over to the restart; fixed views in "Finale" and
// "Splash Screen".
//
// Invariants: the camera's object sits at the root of its scene (its local position is
// its position); following only moves the camera, never turns it; both zooms count
// their steps in frames, not in time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace gr {
class AudioSource;
class GameObject;
}  // namespace gr

namespace game {

class Ball;

class CameraController : public gr::Component {
 public:
  gr::Handle<gr::GameObject> cameraTarget;
  gr::Vec3 offset{0.0f, 15.0f, 0.0f};
  float speed = 0.1f;  // units per frame of the death zoom; the win zoom moves a third
  bool activeGame = false;
  gr::Handle<gr::AudioSource> sound;

  static constexpr float kFollowTilt = 80.0f;
  static constexpr float kDeathZoomStop = 8.0f;
  static constexpr float kWinZoomStop = 24.0f;
  static constexpr float kWinSwingPerSecond = -10.0f;  // degrees about the world x axis
  static constexpr float kMusicFade = 4.0f;
  static constexpr float kRestartWait = 1.0f;  // real seconds after the death zoom

  void SetUpCamera(gr::GameObject* player, bool isactive);
  void ZoomCamera();
  gr::Routine ZoomInKilled(gr::Handle<Ball> playerBall);
  gr::Routine ZoomInWin();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  float distanceToTarget() const;
};

}  // namespace game
