// camera_shake_test.cpp -- one shake and continuous shaking move the camera and
// give it back exactly.
#include "platform/anim/camera_shake.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

// The camera and the shaking object are separate: the shake sits on Ball and has to reach the
// camera through the scene. Thump lasts 0.5 s with an amplitude of 0.5.
class CameraShakeTest : public UiFixture {
 protected:
  void SetUp() override {
    load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -5]},
      {"name": "Ball", "components": [{"type": "CameraShake", "preset": "Thump",
         "presets": [{"name": "Thump", "amplitude": 0.5, "frequency": 20, "duration": 0.5}]}]}]})");
  }
  CameraShake& shake() { return component<CameraShake>("Ball"); }
  Vec3 cameraPosition() { return object("Main Camera").transform().position(); }
};

TEST_F(CameraShakeTest, OneShakeMovesTheMainCameraAndRestoresIt) {
  const Vec3 rest = cameraPosition();
  shake().Shake();
  float largest = 0.0f;
  for (int i = 0; i < 20; ++i) {
    t.step();
    largest = std::max(largest, glm::length(cameraPosition() - rest));
    // The limit is 0.6, the amplitude plus a fifth; the check on largest below keeps a camera that
    // never moves from passing.
    EXPECT_LE(glm::length(cameraPosition() - rest), 0.5f * 1.2f);
  }
  EXPECT_GT(largest, 0.05f);
  // 20 frames were about 0.33 s, so another 0.5 s ends the 0.5 s shake. The position is compared
  // exactly: no drift may remain.
  t.stepSeconds(0.5);
  EXPECT_FALSE(shake().isShaking());
  EXPECT_EQ(cameraPosition(), rest);
}

TEST_F(CameraShakeTest, ContinuousShakingLastsUntilSwitchedOff) {
  const Vec3 rest = cameraPosition();
  shake().StartShaking();
  // 3 s is six times the preset's duration, so a shake that merely ran out would fail here.
  t.stepSeconds(3.0);
  EXPECT_TRUE(shake().isShaking());
  EXPECT_NE(cameraPosition(), rest);
  shake().StopShaking();
  t.step();
  EXPECT_EQ(cameraPosition(), rest);
}

TEST_F(CameraShakeTest, ACameraMovedByOthersKeepsTheirMove) {
  shake().Shake();
  t.step(3);
  // The follow camera sets the position outright: the shake does not undo that move.
  object("Main Camera").transform().setPosition({5, 5, 5});
  t.stepSeconds(1.0);
  EXPECT_EQ(cameraPosition(), Vec3(5, 5, 5));
}

TEST_F(CameraShakeTest, UnknownPresetIsRefusedWithoutShaking) {
  shake().ShakeWith("Nothing Like This");
  EXPECT_FALSE(shake().isShaking());
  shake().ShakeWith("Explosion");  // built in
  EXPECT_TRUE(shake().isShaking());
}

}  // namespace
}  // namespace gr::test
