// Teleports: what is moved and what never is, the sound at the exit, and the one plane
// check half a second of game time after the ball goes through.
#include <ostream>

#include "objects/teleport.h"
#include "objects_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/particle_pool.h"

namespace game::test {
namespace {

// The entrance and exit are written again as numbers in kTeleport, and the two must be changed
// together.
constexpr gr::Vec3 kEntrance{-5.0f, 0.5f, -5.0f};
constexpr gr::Vec3 kExit{5.0f, 3.0f, 5.0f};

const std::string kTeleport = R"(,
  {"name": "Teleport", "tag": "Teleport", "position": [-5, 0.5, -5], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [1.5, 1, 1.5]}, {"type": "Teleport", "teleTo": "Exit"}]},
  {"name": "Exit", "position": [5, 3, 5], "components": [{"type": "AudioSource", "clip": "Teleport"}]})";

class TeleportTest : public ObjectsTest {
 protected:
  // Height is left out because a body that arrives at y 3 may already be falling. The entrance is
  // about 14 m away on the ground plane, so a radius of 0.5 cannot confuse the two.
  bool nearExit(const std::string& name) {
    const gr::Vec3 p = object(name).transform().position();
    return std::hypot(p.x - kExit.x, p.z - kExit.z) < 0.5f;
  }
  // Serves as the sign that a plane check has run: the tests switch this renderer off, and the
  // check switches it on again.
  gr::MeshRenderer& abovePlaneLook() { return *object("Bottom Plane").getComponent<gr::MeshRenderer>(); }
};

TEST_F(TeleportTest, MovesWhatCarriesBumpSoundsExceptHolesTargetsUntaggedAndGiants) {
  struct Case {
    const char* what;
    const char* tag;
    const char* sounds;  // the BumpSounds component, or none
    bool moved;
  };
  const Case cases[] = {
      {"stone block", "Neutral", R"(, {"type": "BumpSounds"})", true},
      {"TNT box", "Explode", R"(, {"type": "BumpSounds"})", true},
      {"giant chaser", "Neutral", R"(, {"type": "BumpSounds", "isGiant": true})", false},
      {"untagged prop with sounds", "Untagged", R"(, {"type": "BumpSounds"})", false},
      {"hole", "Hole", R"(, {"type": "BumpSounds"})", false},
      {"camera target", "CameraTarget", R"(, {"type": "BumpSounds"})", false},
      {"block without sounds", "Neutral", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(LevelOptions().with(kTeleport +
                             box("Thing", c.tag, kEntrance + gr::Vec3(0, 1.2f, 0), gr::Vec3(0.5f), true, c.sounds)));
    // The block's bottom starts at 1.45 and the trigger's top is at 1. Falling 0.45 m takes about
    // 18 frames, so a higher start would need more than these 20.
    step(20);
    EXPECT_EQ(nearExit("Thing"), c.moved);
    EXPECT_EQ(playing(kTeleParticle).size(), c.moved ? 1u : 0u);
  }
}

TEST_F(TeleportTest, TheBallKeepsItsVelocityAndItsPlanesAreCheckedOnceHalfASecondLater) {
  load(LevelOptions().with(kTeleport));
  EXPECT_EQ(object("Teleport").getComponent<Teleport>()->audioSource.get(),
            object("Exit").getComponent<gr::AudioSource>())
      << "the sound comes from the exit";
  setStick(0.2f, 0.2f);                // held inside the dead zones: no drag, no push
  abovePlaneLook().setEnabled(false);  // a look the next plane check corrects
  // With gravity off, the speed of 3 along z is the ball's whole velocity, and it can be compared
  // after the jump.
  body().useGravity = false;
  placeBall(kEntrance + gr::Vec3(0, 0, -1.2f));
  body().setVelocity({0, 0, 3});
  int frames = 0;
  std::size_t routinesBefore = 0;
  while (!nearExit("Ball") && frames++ < 30) {
    // Taken before each step, so when the loop ends it holds the count from just before the step
    // that moved the ball. Both colliders enter in that step, and a second routine would show as a
    // difference of 2.
    routinesBefore = engine().routines().count();
    step();
  }
  ASSERT_TRUE(nearExit("Ball"));
  // The ball enters with its sphere and its trigger capsule in the same step.
  EXPECT_EQ(engine().routines().count(), routinesBefore + 1) << "one plane check, not one per collider";
  EXPECT_NEAR(body().velocity().z, 3.0f, 0.05f);
  EXPECT_FALSE(abovePlaneLook().enabled()) << "checked at once";
  // The two waits bracket the delay: 0.3 s is short of the half second and 0.6 s is past it.
  stepSeconds(0.3);
  EXPECT_FALSE(abovePlaneLook().enabled()) << "checked too early";
  stepSeconds(0.3);
  EXPECT_TRUE(abovePlaneLook().enabled()) << "checked 0.5 s after the teleport";
  // Switched off once more, so that a repeated check within the next second would show.
  abovePlaneLook().setEnabled(false);
  stepSeconds(1.0);
  EXPECT_FALSE(abovePlaneLook().enabled()) << "checked a second time";
}

// The delay counts game time. Two seconds stepped at time scale 0 add nothing to it, though they
// are four times its length, and the 0.6 s after the pause then complete it.
TEST_F(TeleportTest, ThePlaneCheckWaitsWhileTheGameIsPaused) {
  load(LevelOptions().with(kTeleport));
  abovePlaneLook().setEnabled(false);
  placeBall(kEntrance);
  step(2);
  ASSERT_TRUE(nearExit("Ball"));
  engine().time().timeScale = 0.0f;
  stepSeconds(2.0);
  EXPECT_FALSE(abovePlaneLook().enabled());
  engine().time().timeScale = 1.0f;
  stepSeconds(0.6);
  EXPECT_TRUE(abovePlaneLook().enabled());
}

}  // namespace
}  // namespace game::test
