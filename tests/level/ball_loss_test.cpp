// ball_loss_test.cpp -- losing the ball and the restarts: the red tele block, the
// death zoom at time scale 0 and the restart 1 s later, the fall out of the level and
// its restart 3 s later, a second restart during a level change, and the ad cadence
// of the restarts.
#include <ostream>

#include "level_fixture.h"

namespace game::test {
namespace {

// A block of death at (0, 0.5, -6) and a red tele block far ahead of the start.
const std::string kHazards = R"(,
  {"name": "Death Block", "tag": "Destroyemy", "position": [0, 0.5, -6], "components": [{"type": "BoxCollider"}]},
  {"name": "Tele Block", "tag": "Enemy", "position": [0, 3, 8], "components": [
     {"type": "Rigidbody", "mass": 0.0001, "useGravity": false}, {"type": "BoxCollider"}]})";

class BallLossTest : public LevelTest {
 protected:
  void SetUp() override {
    loadLevel(LevelOptions().with(kHazards));
    ball_ = gr::Handle<Ball>(&ball());
    target_ = gr::Handle<gr::GameObject>(&object("Ball/Camera Target"));
  }

  // Drops the ball onto the block of death and runs frames until it hit it.
  void dieOnTheDeathBlock() {
    placeBall({0.0f, 1.6f, -6.0f});
    for (int i = 0; i < 30 && ball_->isAlive; ++i) step();
    ASSERT_FALSE(ball_->isAlive) << "the ball never touched the block of death";
  }
  float cameraDistance() { return glm::distance(camera().transform().position(), target_->transform().position()); }

  // The first level's ball and camera target (they outlive the ball's death).
  gr::Handle<Ball> ball_;
  gr::Handle<gr::GameObject> target_;
};

TEST_F(BallLossTest, RedTeleBlockSendsTheBallBackStillMoving) {
  setStick(0.2f, 0.2f);  // held inside the dead zones: no drag, no push
  body().useGravity = false;
  placeBall({0.0f, 3.0f, 5.0f});
  body().setVelocity({0.0f, 0.0f, 4.0f});
  const gr::Vec3 start = ball().startPos;
  bool reset = false;
  for (int i = 0; i < 60 && !reset; ++i) {
    step();
    reset = glm::distance(ball().transform().position(), start) < 0.2f;
  }
  ASSERT_TRUE(reset) << "the ball never came back to its start";
  EXPECT_NEAR(body().velocity().z, 4.0f, 0.1f);
  EXPECT_TRUE(ball().isAlive);
}

TEST_F(BallLossTest, RedTeleBlockIsIgnoredOnceTheLevelIsWon) {
  ball().win = true;
  setStick(0.2f, 0.2f);
  body().useGravity = false;
  placeBall({0.0f, 3.0f, 5.0f});
  body().setVelocity({0.0f, 0.0f, 4.0f});
  step(60);
  EXPECT_GT(ball().transform().position().z, 6.0f);
}

TEST_F(BallLossTest, DeathZoomFreezesTheGameClosesInAndRestartsOneRealSecondLater) {
  dieOnTheDeathBlock();
  EXPECT_TRUE(settings().pauseLock);
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
  const gr::Vec3 frozenAt = ball_->transform().position();

  // Frozen, yet the camera closes in by 0.1 units every frame.
  const float before = cameraDistance();
  step();
  EXPECT_NEAR(before - cameraDistance(), 0.1f, 1e-3f);
  int frames = 1;
  while (engine().time().timeScale == 0.0f && frames < 200) {
    EXPECT_EQ(ball_->transform().position(), frozenAt);
    step();
    ++frames;
  }
  EXPECT_NEAR(frames, 70, 3);
  EXPECT_NEAR(cameraDistance(), 7.9f, 0.15f);

  // The end of the zoom: the target stays, the ball is gone, the restart waits.
  EXPECT_EQ(target_->transform().parent(), nullptr);
  EXPECT_FALSE(ball_->gameObject().activeSelf());
  EXPECT_TRUE(goal().betweenLevel);
  EXPECT_NEAR(framesUntilFade(120), 60, 2);  // 1 s of real time
  EXPECT_EQ(levelChanger().levelName, "Donut");

  // The transition reloads the level: a fresh ball, alive, with the input open again.
  for (int i = 0; i < 60 && ball_; ++i) step();
  step();
  EXPECT_FALSE(ball_);
  EXPECT_TRUE(ball().isAlive);
  EXPECT_FALSE(settings().pauseLock);
}

TEST_F(BallLossTest, DeathZoomWithinEightUnitsEndsAtOnce) {
  camera().offset = {0.0f, 5.0f, 0.0f};
  step();
  dieOnTheDeathBlock();
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
  EXPECT_FALSE(ball_->gameObject().activeSelf());
  EXPECT_NEAR(cameraDistance(), 5.0f, 0.2f);
}

TEST_F(BallLossTest, FallBelowTheBottomPlaneRestartsThreeSecondsLater) {
  placeBall({15.0f, 0.5f, 0.0f});  // beside the floor
  int frames = 0;
  while (ball().isAlive && frames < 240) {
    step();
    ++frames;
  }
  ASSERT_FALSE(ball().isAlive) << "the ball never left the bottom plane";
  EXPECT_TRUE(settings().pauseLock);
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);  // no death zoom
  EXPECT_TRUE(object("Ball").activeSelf());
  EXPECT_NEAR(framesUntilFade(400), 180, 2);
  EXPECT_EQ(levelChanger().levelName, "Donut");
}

TEST_F(BallLossTest, SecondLossDuringALevelChangeDoesNotRestartAgain) {
  placeBall({15.0f, 0.5f, 0.0f});
  for (int i = 0; i < 240 && ball().isAlive; ++i) step();
  ASSERT_TRUE(goal().betweenLevel);
  ball().StartDeath();  // the death zoom's restart starts while the fall's waits
  stepSeconds(5.0);
  EXPECT_EQ(ads().lastDeathad, 1);
}

struct CadenceCase {
  int deathBefore, levelBefore;
  int deathAfter, levelAfter;
  int display, video;
  friend void PrintTo(const CadenceCase& c, std::ostream* os) {
    *os << "losses " << c.deathBefore << ", rotation " << c.levelBefore;
  }
};

class RestartAdCadenceTest : public LevelTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(RestartAdCadenceTest, EveryThirdLossAsksTheLevelStartRotation) {
  const CadenceCase c = GetParam();
  loadLevel();
  ads().lastDeathad = c.deathBefore;
  ads().lastLevelad = c.levelBefore;
  goal().startRoutine(goal().HardRestartGame(1.0f));
  stepSeconds(1.1);
  EXPECT_EQ(ads().lastDeathad, c.deathAfter);
  EXPECT_EQ(ads().lastLevelad, c.levelAfter);
  EXPECT_EQ(adsSdk().count("display"), c.display);
  EXPECT_EQ(adsSdk().count("video"), c.video);
  EXPECT_EQ(levelChanger().levelName, "Donut");
}

INSTANTIATE_TEST_SUITE_P(Counters, RestartAdCadenceTest,
                         ::testing::Values(CadenceCase{0, 0, 1, 0, 0, 0}, CadenceCase{1, 1, 2, 1, 0, 0},
                                           CadenceCase{2, 0, 0, 1, 0, 0}, CadenceCase{2, 1, 0, 2, 1, 0},
                                           CadenceCase{2, 2, 0, 3, 0, 0}, CadenceCase{2, 3, 0, 0, 0, 1}));

}  // namespace
}  // namespace game::test
