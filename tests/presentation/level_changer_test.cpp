// The fade-and-load transition: loading titles, the flags it sets and clears, the
// music fades on the main camera, a restart from the pause menu, and the
// congratulation words.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "level/goal.h"
#include "menus/menus_components.h"
#include "menus/settings_controller.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/render_registration.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "presentation/level_changer.h"
#include "presentation/presentation_components.h"
#include "test_engine.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Real seconds the fade-out animation of the test takes before it calls OnfadeComplete.
constexpr double kFadeOutSeconds = 0.5;

// The FadeOut clip is 0.5 s long and calls OnfadeComplete at its end; kFadeOutSeconds repeats that
// number, so change the two together. Transitions from "any" let either fade start whatever state
// the animator is in. The camera's music starts at full volume here, so that a fade-out has
// something to lower.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "AudioSource", "volume": 1}]},
  {"name": "Transition", "components": [
    {"type": "Singleton"},
    {"type": "SettingsController"},
    {"type": "Animator", "controller": {
      "parameters": {"FadeOut": "trigger", "FadeIn": "trigger"},
      "start": "Clear",
      "clips": {
        "Clear": {"length": 0},
        "FadeOut": {"length": 0.5, "events": [{"time": 0.5, "method": "OnfadeComplete"}]},
        "FadeIn": {"length": 0.5}
      },
      "transitions": [
        {"from": "any", "to": "FadeOut", "trigger": "FadeOut"},
        {"from": "any", "to": "FadeIn", "trigger": "FadeIn"}
      ]}},
    {"type": "LevelChanger", "titleText": "Transition/Title", "animator": "Transition"}
  ], "children": [{"name": "Title", "components": [{"type": "Text"}]}]}
]})";

// A copy of the game's scene list whose target scenes are tiny stand-ins: a camera
// whose music starts silent, so the fade-in can be seen. The level the tests start in
// lies beside them, so that it can be reloaded by name.
const std::string& standInContent() {
  // Built once per process, on the first call. The process id in the name keeps test programs that
  // run side by side out of each other's files.
  static const std::string dir = [] {
    const fs::path root = fs::temp_directory_path() / ("gemroll-level-changer-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // Overwriting matters when a folder from an earlier run with the same process id is still
    // there; without it the copy would throw.
    fs::copy_file(fs::path(GEMROLL_CONTENT_DIR) / "scenes/catalogue.json", root / "scenes/catalogue.json",
                  fs::copy_options::overwrite_existing);
    for (const char* scene : {"scenes/levels/Donut.json", "scenes/menus/Splash Screen.json", "scenes/Finale.json"}) {
      fs::create_directories((root / scene).parent_path());
      std::ofstream(root / scene) << R"({"objects": [{"name": "Main Camera", "components": [
          {"type": "Camera"}, {"type": "AudioSource", "volume": 0}]}]})";
    }
    fs::create_directories(root / "scenes/tests");
    std::ofstream(root / "scenes/tests/Test Level.json") << kLevel;
    return root.string();
  }();
  return dir;
}

class LevelChangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gr::registerAudioComponents();
    gr::registerRenderComponents();
    gr::registerAnimComponents();
    gr::registerUiComponents();
    registerMenusComponents();
    registerPresentationComponents();
    ASSERT_TRUE(t->scenes().loadCatalogue(standInContent() + "/scenes/catalogue.json"));
    ASSERT_TRUE(t->scenes().loadScene("Test Level"));
    // A goal that never runs: it only carries the level-change flag.
    goal = t->createObject("Goal").addComponent<Goal>();
    goal->setEnabled(false);
    t.step();
    // The tests read changer and settings even after another scene has loaded, so the Transition
    // object they sit on has to survive the load. The goal is read only before a load takes
    // effect.
    changer = t->findObjectOfType<LevelChanger>();
    settings = t->findObjectOfType<SettingsController>();
    ASSERT_TRUE(changer && settings);
  }
  std::string title() { return t->find("Transition/Title")->getComponent<gr::Text>()->text; }
  float music() { return t->find("Main Camera")->getComponent<gr::AudioSource>()->volume; }

  // Calling standInContent() here writes the files while the fixture is being constructed, so they
  // exist before SetUp reads the catalogue.
  gr::test::TestEngine t{standInContent()};
  Goal* goal = nullptr;
  LevelChanger* changer = nullptr;
  SettingsController* settings = nullptr;
};

TEST_F(LevelChangerTest, LoadingTitlesAndTheSceneThatLoads) {
  struct Case {
    const char* what;
    std::function<void(LevelChanger&)> request;
    const char* title;
    const char* loads;
  };
  // The cases share one fixture and run in order, each starting from the scene the one before it
  // loaded. A request by name shows the plain "Loading..." title, while a request by position
  // shows the name found for it: 3 gives "Donut" and 76 gives "Finale".
  const Case cases[] = {
      {"home", [](LevelChanger& c) { c.FadeToLevel(std::string("Splash Screen")); }, "Loading...", "Splash Screen"},
      {"position 3", [](LevelChanger& c) { c.FadeToLevel(3); }, "\n Loading Level: \nDonut", "Donut"},
      {"the finale", [](LevelChanger& c) { c.FadeToLevel(76); }, "\n Loading Level: \nFinale", "Finale"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.request(*changer);
    EXPECT_EQ(title(), c.title);
    // Set by the request itself, before any frame has run.
    EXPECT_EQ(changer->levelName, c.loads);
    // 0.7 s in all: 0.5 for the fade-out animation, and 0.2 of slack for the load that follows it.
    t.stepSeconds(kFadeOutSeconds + 0.2);
    EXPECT_EQ(t->scenes().activeSceneName(), c.loads);
  }
}

TEST_F(LevelChangerTest, FlagsAndMusicThroughATransition) {
  changer->FadeToLevel(std::string("Donut"));
  EXPECT_TRUE(settings->fading);
  EXPECT_TRUE(settings->pauseLock);
  EXPECT_TRUE(goal->betweenLevel);
  // Halfway through the fade-out. The music falls by one unit per second, so from 1 it stands near
  // 0.75 here, under the 0.8 checked below, while the animation has not yet reached its event.
  t.stepSeconds(0.25);
  EXPECT_LT(music(), 0.8f) << "the music on the main camera fades out";
  EXPECT_EQ(t->scenes().activeSceneName(), "Test Level") << "nothing loads before the fade-out has ended";
  EXPECT_TRUE(goal->betweenLevel);

  t.stepSeconds(kFadeOutSeconds - 0.25);  // the animation calls OnfadeComplete
  t.step(2);                              // the load swaps at the end of the next frame
  ASSERT_EQ(t->scenes().activeSceneName(), "Donut");
  EXPECT_FALSE(settings->pauseLock);
  EXPECT_FALSE(settings->fading);
  // The new camera's volume is 0 in the file, but the fade-in may already have begun, so the rise
  // is measured from the value found now. Half a second adds about 0.5, which leaves room above
  // the 0.3 demanded.
  const float start = music();
  t.stepSeconds(0.5);
  EXPECT_GT(music(), start + 0.3f) << "the new scene's music fades in";
}

TEST_F(LevelChangerTest, TheFirstStepOfOnfadeCompleteClearsTheGoalsFlag) {
  changer->FadeToLevel(std::string("Donut"));
  // Called directly instead of by the animation, so no frame runs before the checks and they see
  // the state between the end of the fade and the load.
  changer->OnfadeComplete();
  EXPECT_FALSE(goal->betweenLevel);
  EXPECT_TRUE(settings->pauseLock) << "the lock stays until the new scene has loaded";
}

TEST_F(LevelChangerTest, ARestartFromThePauseMenuUnpausesAndStartsAtTimeScaleOne) {
  settings->Pause();
  ASSERT_EQ(t->time().timeScale, 0.0f);
  changer->FadeToLevel(t->scenes().activeSceneName());
  // The scene has the same name before and after, so the name can't prove a reload. The handle
  // can: it turns false once the old camera is destroyed.
  const gr::Handle<gr::GameObject> oldCamera(t->find("Main Camera"));
  t.stepSeconds(kFadeOutSeconds + 0.2);  // the fade animator runs on real time
  EXPECT_EQ(t->scenes().activeSceneName(), "Test Level");
  EXPECT_FALSE(oldCamera) << "the level was not reloaded";
  EXPECT_EQ(t->time().timeScale, 1.0f);
  EXPECT_FALSE(settings->isPaused);
  EXPECT_FALSE(settings->pauseLock);
}

TEST_F(LevelChangerTest, AMissingSceneIsNamedAndTheGameStaysUsable) {
  changer->FadeToLevel(std::string("No Such Level"));
  // Capturing starts before the frames run, because the load is tried, and the message printed, at
  // the end of the fade-out. The captured text is collected before the checks, so that their own
  // failure output is not swallowed.
  testing::internal::CaptureStderr();
  t.stepSeconds(kFadeOutSeconds + 0.2);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"No Such Level\""), std::string::npos) << said;
  EXPECT_EQ(t->scenes().activeSceneName(), "Test Level");
  // The flags have to clear although no scene was loaded; if they stayed set, the player would be
  // left in the old level with the pause lock on.
  EXPECT_FALSE(settings->pauseLock);
  EXPECT_FALSE(settings->fading);
}

TEST_F(LevelChangerTest, AddCongratsDrawsEveryWordOfTheListAndNothingElse) {
  const std::vector<std::string>& words = changer->congratsList();
  ASSERT_EQ(words.size(), 22u);
  // The first, sixteenth and last entries pin the order and the exact spelling of the list.
  EXPECT_EQ(words.front(), "Congrats!!");
  EXPECT_EQ(words[15], "Magnificient!!");
  EXPECT_EQ(words.back(), "Impressive!");
  std::set<std::string> seen;
  // With even draws, the chance that one of the 22 words is still unseen after 2000 tries is below
  // one in 10^38, so a failure of the last check points to a word that can't be drawn, or to one
  // listed twice.
  for (int i = 0; i < 2000; ++i) {
    const std::string w = changer->AddCongrats();
    ASSERT_NE(std::find(words.begin(), words.end(), w), words.end()) << w;
    seen.insert(w);
  }
  EXPECT_EQ(seen.size(), 22u);
}

}  // namespace
}  // namespace game::test
