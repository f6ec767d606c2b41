// Tutorial pop-ups: only the ball's trigger fires one, a scored level shows no tips, the
// tip scene shows the named tip (or says the name is unknown) over the paused level,
// resuming undoes it all, and a locked pause still opens the tip.
#include <filesystem>
#include <fstream>
#include <ostream>

#include "menus/settings_controller.h"
#include "objects/tutorial_popup.h"
#include "objects/tutorial_popup_controller.h"
#include "objects_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
const std::string& kTipScene = game::GlobalConstants::TUTORIAL_TIPS_MENU;

// The fragment opens with a comma because it is appended after objects already in the level's JSON
// list. The tip goes in unescaped, so a quote or backslash in it would break the JSON. The trigger
// box spans -6 to -4 in x and z, so a ball placed at (-5, 0.5, -5) sits at its centre.
std::string popup(const std::string& tip) {
  return R"(,
  {"name": "Tip", "position": [-5, 0.5, -5], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "TutorialPopup", "TutTipText": ")" +
         tip + R"("}]})";
}

class TutorialPopupTest : public ObjectsTest {
 protected:
  void SetUp() override {
    // The real tip scene, beside the test level's stand-ins for the other menus.
    const fs::path to = fs::path(contentDir()) / "scenes/menus" / (kTipScene + ".json");
    // SetUp runs before each test, and copy_file without options fails when the target exists, so
    // the copy happens just once per content directory.
    if (!fs::exists(to)) fs::copy_file(fs::path(GEMROLL_CONTENT_DIR) / "scenes/menus" / (kTipScene + ".json"), to);
  }
  // Delivers the enter event directly, without a physics step, so a test can choose exactly which
  // collider the pop-up is told about.
  void enterWith(gr::Collider& collider) { object("Tip").sendTriggerEnter(collider); }
  gr::Collider& ballTrigger() { return *ball().getComponent<gr::CapsuleCollider>(); }
  // Steps a frame before reading, so the tip scene has had a chance to open and fill its text. The
  // component is dereferenced unchecked: call this only when the tip is expected to show.
  std::string shownTip() {
    step();
    return object("Tip Screen/Card/Tip Text").getComponent<gr::Text>()->text;
  }
  bool controlsFaded() { return object("Controls").getComponent<gr::Animator>()->getBool("FadeController"); }
};

TEST_F(TutorialPopupTest, OnlyTheBallsTriggerColliderFiresIt) {
  struct Case {
    const char* what;
    bool fires;
  };
  for (const Case& c : {Case{"the ball's sphere", false}, Case{"a trigger of another object", false},
                        Case{"the ball's trigger", true}}) {
    SCOPED_TRACE(c.what);
    // Each case reloads the level, since a pop-up that fired has removed itself. The sensor is a
    // trigger too, so being a trigger cannot be enough to fire the tip.
    load(LevelOptions().with(popup("Jump") + R"(,
      {"name": "Sensor", "tag": "Neutral", "position": [5, 0.5, 5], "components": [
         {"type": "BoxCollider", "isTrigger": true}]})"));
    const std::string what = c.what;
    if (what == "the ball's sphere") enterWith(*ball().getComponent<gr::SphereCollider>());
    if (what == "a trigger of another object") enterWith(*object("Sensor").getComponent<gr::Collider>());
    if (what == "the ball's trigger") enterWith(ballTrigger());
    step();
    EXPECT_EQ(!exists("Tip"), c.fires) << "the pop-up removes itself once fired";
    EXPECT_EQ(sceneOpen(kTipScene), c.fires);
    EXPECT_EQ(engine().time().timeScale, c.fires ? 0.0f : 1.0f);
  }
}

TEST_F(TutorialPopupTest, TheTipShowsOverThePausedLevelUntilResumed) {
  load(LevelOptions().with(popup("Goal")));
  // Unlike enterWith, this leaves it to the physics step to find the overlap and send the event,
  // so the whole path from collider to tip scene is covered.
  placeBall({-5, 0.5f, -5});  // rolled in through the physics
  step(2);
  ASSERT_TRUE(sceneOpen(kTipScene));
  EXPECT_EQ(prefs().getString(game::PrefKeys::TUT_TIP_TEXT), "Goal");
  EXPECT_EQ(shownTip(), "The goal will turn from red to blue after you collect all of the gems.");
  EXPECT_TRUE(settings().isPaused);
  EXPECT_TRUE(controlsFaded());
  object("Tip Screen").getComponent<TutorialPopupController>()->ResumeOnClick();
  step(2);
  EXPECT_FALSE(sceneOpen(kTipScene));
  EXPECT_FALSE(settings().isPaused);
  EXPECT_FALSE(settings().pauseLock);
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  EXPECT_FALSE(controlsFaded());
}

TEST_F(TutorialPopupTest, TipNamesMatchExactly) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Lookup is case-sensitive, and an empty name gets the same fallback text as an unknown one. The
  // scene opens either way.
  const Case cases[] = {
      {"Jump", "Jump to reach higher platforms and gems."},
      {"jump", "Didn't find the right tut tip name"},
      {"", "Didn't find the right tut tip name"},
      {"Controls",
       "Use the joystick on the bottom left to roll around, the button on the bottem right to jump and the button on "
       "the top right to pause the game.\r\n Collect all of the colored gems and reach the goal to win!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(LevelOptions().with(popup(c.name)));
    enterWith(ballTrigger());
    EXPECT_EQ(shownTip(), c.text);
  }
}

TEST_F(TutorialPopupTest, AScoredLevelShowsNoTips) {
  const int donut = engine().scenes().indexOfName("Donut");
  for (int score : {0, 1, 250}) {
    SCOPED_TRACE(score);
    // The score is stored before the level loads, so the level already finds it when it starts. A
    // score of 1 shows that any small positive value is enough to silence the tips.
    prefs().setInt(game::PrefKeys::scoreKey(donut), score);
    load(LevelOptions().in("Donut").with(popup("Fall")));
    EXPECT_EQ(exists("Tip"), score == 0) << "a scored level deactivates its pop-ups";
    placeBall({-5, 0.5f, -5});
    step(3);
    EXPECT_EQ(sceneOpen(kTipScene), score == 0);
  }
}

TEST_F(TutorialPopupTest, ALockedPauseStillOpensTheTipButTimeRuns) {
  load(LevelOptions().with(popup("Precision")));
  // With the lock held, firing the tip opens the scene and fades the controls, but time scale
  // stays 1 and isPaused stays false.
  settings().pauseLock = true;
  enterWith(ballTrigger());
  step();
  EXPECT_TRUE(sceneOpen(kTipScene));
  EXPECT_TRUE(controlsFaded());
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  EXPECT_FALSE(settings().isPaused);
}

}  // namespace
}  // namespace game::test
