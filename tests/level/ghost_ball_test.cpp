// ghost_ball_test.cpp -- the ghost keeps the best run's pace by the game clock: it
// waits through a pause and covers the same ground per second whatever either run's
// frame rate.
#include "level/ghost_ball.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class GhostBallTest : public LevelTest {
 protected:
  void SetUp() override {
    loadLevel();
    ghost_ = engine().createObject("Ghost Ball").addComponent<GhostBall>();
    ghost_->track.clear();
    for (int i = 0; i <= 20; ++i) ghost_->track.push_back(gr::Vec3(6.0f * static_cast<float>(i), 0.0f, 0.0f));
    ghost_->trackEvery = 6;  // a point every 6 recorded frames: 1 unit per recorded frame
  }
  float x() { return ghost_->transform().position().x; }
  GhostBall* ghost_ = nullptr;
};

TEST_F(GhostBallTest, FollowsTheBestRunsPaceAndWaitsWhilePaused) {
  // Recorded frames per frame of this run (at 1/60 s): 1 at the same rate, 0.5 when the
  // best run ran at 30 frames a second, 2 when it ran at 120.
  const float recordedFrameSeconds[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 120.0f};
  for (const float recorded : recordedFrameSeconds) {
    SetUp();
    ghost_->frameSeconds = recorded;
    const float rate = (1.0f / 60.0f) / recorded;
    step(4);
    engine().time().timeScale = 0.0f;
    step();
    const float paused = x();
    step(10);
    EXPECT_FLOAT_EQ(x(), paused) << "the ghost moved while the game stood still";
    engine().time().timeScale = 1.0f;
    step(30);
    EXPECT_NEAR(x() - paused, 30.0f * rate, rate + 0.01f) << "recorded frame " << recorded << " s";
  }
}

}  // namespace
}  // namespace game::test
