// ball_feel_test.cpp -- the levels' own ball (the "Level/Ball" template) on a long
// runway: a touch moves it at once, its top speed leaves the level camera enough view
// ahead, letting go stops it within a short roll, and a jump clears a one-unit block
// without floating. The measured figures are printed for tuning.
#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "level_fixture.h"
#include "platform/render/camera.h"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A floor 140 units long towards +z, the ball resting at its near end.
constexpr const char* kRunway = R"(,
  {"name": "Runway", "tag": "Plane", "position": [0, -0.5, 60], "scale": [8, 1, 140],
   "components": [{"type": "BoxCollider"}]})";

class BallFeelTest : public LevelTest {
 protected:
  void SetUp() override {
    loadLevel(LevelOptions().withLevelBall().ballAt({0.0f, 0.5f, -8.0f}).with(kRunway));
    step(30);  // settled on the floor
  }
  float flatSpeed() {
    const gr::Vec3 v = body().velocity();
    return std::hypot(v.x, v.z);
  }
  float height() { return ball().transform().position().y; }
  // The vertical field of view of the levels' camera.
  float levelCameraFieldOfView() {
    gr::GameObject* cam = engine().instantiate("Level/Camera", {0, 100, 0}, gr::identityQuat());
    if (!cam || !cam->getComponent<gr::Camera>()) throw std::runtime_error("no Level/Camera template with a Camera");
    const float fov = cam->getComponent<gr::Camera>()->fieldOfView;
    engine().destroyImmediate(*cam);
    return fov;
  }
};

TEST_F(BallFeelTest, RollsBrisklyStopsShortAndStaysInView) {
  setStick(0.0f, 1.0f);
  float atTenth = 0.0f, top = 0.0f, halfTime = -1.0f;
  for (int f = 1; f <= 240; ++f) {
    step();
    const float s = flatSpeed();
    if (f == 6) atTenth = s;
    top = std::max(top, s);
  }
  // The time to half the top speed, from a second start.
  setStick(0.0f, 0.0f);
  step(60);
  setStick(0.0f, 1.0f);
  for (int f = 1; f <= 120 && halfTime < 0.0f; ++f) {
    step();
    if (flatSpeed() >= top * 0.5f) halfTime = float(f * kFrame);
  }
  step(180);
  setStick(0.0f, 0.0f);
  const float from = ball().transform().position().z;
  step(120);
  const float stopping = ball().transform().position().z - from;
  // How far ahead of the ball the top edge of the level camera's view meets the ball's
  // height: 15 units above it, looking 80 degrees down.
  const float fov = levelCameraFieldOfView();
  const float ahead = 15.0f / std::tan(glm::radians(80.0f - fov * 0.5f));
  std::printf(
      "feel: %.2f m/s after 0.1 s, half speed in %.2f s, top %.2f m/s, stops in %.2f m, "
      "view ahead %.1f m (%.2f s at top speed, field of view %.0f)\n",
      atTenth, halfTime, top, stopping, ahead, ahead / top, fov);
  EXPECT_GE(atTenth, 1.0f) << "a touch moves the ball within a tenth of a second";
  EXPECT_GT(halfTime, 0.0f);
  EXPECT_LE(halfTime, 0.4f);
  EXPECT_GE(top, 6.0f);
  EXPECT_GE(ahead / top, 1.2f) << "the camera shows 1.2 s of the way ahead at top speed";
  EXPECT_LE(stopping, 1.5f);
}

TEST_F(BallFeelTest, JumpClearsABlockWithoutFloating) {
  const float rest = height();
  pressButton("Jump");
  step();
  releaseButton("Jump");
  float apex = rest;
  int frames = 0;
  do {
    step();
    ++frames;
    apex = std::max(apex, height());
  } while (height() > rest + 0.01f && frames < 300);
  const float air = float(frames * kFrame);
  std::printf("feel: jump %.2f m high, %.2f s in the air\n", apex - rest, air);
  EXPECT_GE(apex - rest, 1.15f) << "the ball's bottom clears a one-unit block";
  EXPECT_LE(air, 1.1f);
}

}  // namespace
}  // namespace game::test
