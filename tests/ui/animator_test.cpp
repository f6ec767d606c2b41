// animator_test.cpp -- triggers and bools driving clips, clip end events on real
// time at time scale 0, playing clips by name, and malformed animation data.
#include <filesystem>

#include "platform/anim/animator.h"
#include "platform/ui/canvas.h"
#include "ui_test_support.h"

namespace gr::test {
namespace {

// A fade cover: trigger FadeOut fades it in over 0.5 s and calls OnfadeComplete at
// the end; FadeIn fades it back; the bool "Hide" drives a second state machine path.
const char* kFader = R"({
  "parameters": {"FadeOut": "trigger", "FadeIn": "trigger", "Hide": "bool"},
  "start": "Clear",
  "clips": {
    "Clear": {"tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0]]}]},
    "FadeOut": {"length": 0.5, "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1]]}],
                "events": [{"time": 0.5, "method": "OnfadeComplete"}]},
    "FadeIn": {"length": 0.5, "tracks": [{"property": "CanvasGroup.alpha", "ease": "smooth", "keys": [[0, 1], [0.5, 0]]}]},
    "Hidden": {"length": 0.25, "speed": 2, "tracks": [{"target": "Panel", "property": "Transform.localScale", "keys": [[0, 1], [0.25, 0]]}]},
    "Slide": {"length": 1, "tracks": [{"target": "Panel", "property": "Transform.localPosition", "relative": true,
                                       "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]}
  },
  "transitions": [
    {"from": "any", "to": "FadeOut", "trigger": "FadeOut"},
    {"from": "FadeOut", "to": "FadeIn", "trigger": "FadeIn"},
    {"from": "FadeIn", "to": "Clear", "atEnd": true},
    {"from": "Clear", "to": "Hidden", "when": {"Hide": true}},
    {"from": "Hidden", "to": "Clear", "when": {"Hide": false}}
  ]})";

// Builds a fader object with a CanvasGroup, a Probe and an Animator on unscaled time, plus a child
// Panel at (1, 2, 3) that the Hidden and Slide clips move by name. kFader goes in as an inline
// JSON object, so the string pieces around it must keep their brackets balanced.
class AnimatorTest : public UiFixture {
 protected:
  void SetUp() override {
    load(std::string(R"({"objects": [{"name": "Fader", "components": [
      {"type": "CanvasGroup"}, {"type": "Probe"},
      {"type": "Animator", "updateMode": "unscaledTime", "controller": )") +
         kFader + R"(}],
      "children": [{"name": "Panel", "position": [1, 2, 3]}]}]})");
  }
  Animator& animator() { return component<Animator>("Fader"); }
  float alpha() { return component<CanvasGroup>("Fader").alpha; }
};

TEST_F(AnimatorTest, TriggerPlaysItsClipAndFiresItsEndEventOnRealTimeAtTimeScaleZero) {
  EXPECT_EQ(alpha(), 0.0f);
  t->time().timeScale = 0.0f;
  animator().setTrigger("FadeOut");
  t.step();
  EXPECT_EQ(animator().currentState(), "FadeOut");
  EXPECT_FALSE(animator().triggerSet("FadeOut")) << "the transition used the trigger";
  t.stepSeconds(0.25);
  // The single step that took the trigger also advanced the clip: 1 frame plus 15 for 0.25 s makes
  // 16, and 16/60 s of a 0.5 s linear fade gives about 0.533.
  EXPECT_NEAR(alpha(), (16.0f / 60.0f) / 0.5f, 1e-3f) << "16 frames of real time into a 0.5 s fade";
  EXPECT_EQ(component<Probe>("Fader").fadeCompletes, 0);
  // 18 more frames bring the total to 34, about 0.567 s and past the clip's end, so alpha must
  // stop at the last key and the event at 0.5 s must have fired.
  t.stepSeconds(0.3);
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(component<Probe>("Fader").fadeCompletes, 1);
  t.stepSeconds(1.0);
  EXPECT_EQ(component<Probe>("Fader").fadeCompletes, 1) << "the end event fires once";
  // Back, and on to the start state at the end of the fade-in.
  animator().setTrigger("FadeIn");
  t.stepSeconds(0.6);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(animator().currentState(), "Clear");
}

TEST_F(AnimatorTest, GameTimeAnimatorStandsStillAtTimeScaleZero) {
  // SetUp chose unscaled time, so the mode is switched first; otherwise the fade would run on as
  // in the test above.
  animator().setUpdateMode(AnimatorUpdateMode::Normal);
  t->time().timeScale = 0.0f;
  animator().setTrigger("FadeOut");
  t.stepSeconds(1.0);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(component<Probe>("Fader").fadeCompletes, 0);
  t->time().timeScale = 1.0f;
  // The trigger is not set again: the one given while time stood still has to lead to a full fade.
  // 0.6 s covers the 0.5 s clip and its end event.
  t.stepSeconds(0.6);
  EXPECT_EQ(component<Probe>("Fader").fadeCompletes, 1);
}

TEST_F(AnimatorTest, BoolParameterMovesBetweenStatesBothWays) {
  Transform& panel = object("Fader/Panel").transform();
  animator().setBool("Hide", true);
  t.stepSeconds(0.2);  // the clip plays at speed 2: 0.25 s of clip in 0.125 s
  EXPECT_EQ(animator().currentState(), "Hidden");
  EXPECT_EQ(panel.localScale(), Vec3(0.0f));
  animator().setBool("Hide", false);
  t.step();
  EXPECT_EQ(animator().currentState(), "Clear");
  EXPECT_TRUE(animator().getBool("Hide") == false);
}

TEST_F(AnimatorTest, PlaysClipsByNameAndReportsLengthAndSpeed) {
  // The length is the clip's own 0.25 s, not the 0.125 s it takes at speed 2; an unknown name
  // gives 0 instead of an error.
  EXPECT_FLOAT_EQ(animator().clipLength("Hidden"), 0.25f);
  EXPECT_FLOAT_EQ(animator().clipSpeed("Hidden"), 2.0f);
  EXPECT_FLOAT_EQ(animator().clipLength("No Clip"), 0.0f);
  Transform& panel = object("Fader/Panel").transform();
  animator().play("Slide");
  t.stepSeconds(1.5);
  // 1.5 s runs past the 1 s clip, so x rests at its last key: 1 from the scene plus 10 is 11,
  // while y keeps its 2 plus 0.
  EXPECT_NEAR(panel.localPosition().x, 11.0f, 1e-4f) << "relative: from where the panel was";
  EXPECT_EQ(panel.localPosition().y, 2.0f);
  EXPECT_FALSE(animator().isPlaying());
}

TEST_F(AnimatorTest, MalformedAnimationDataIsAnErrorNamingFileAndPlace) {
  // The controller text goes in unquoted, so a case can be an inline object or a quoted string
  // that names an animation file.
  const auto loadWith = [&](const std::string& controller) {
    return t.loadSceneText(R"({"objects": [{"name": "X", "components": [{"type": "Animator", "controller": )" +
                           controller + "}]}]}");
  };
  struct Case {
    const char* controller;
    const char* mentions;
  };
  // The inputs fail in different places: an unknown property, keys that run backwards from 1 to 0,
  // a transition to a missing clip, a trigger used as a bool condition, and a name with no file
  // behind it.
  const Case cases[] = {
      {R"({"clips": {"A": {"tracks": [{"property": "Nope.alpha", "keys": [[0, 1]]}]}}})", "Nope.alpha"},
      {R"({"clips": {"A": {"tracks": [{"property": "CanvasGroup.alpha", "keys": [[1, 1], [0, 0]]}]}}})", "time order"},
      {R"({"clips": {"A": {}}, "transitions": [{"from": "any", "to": "B", "trigger": "T"}]})", "no clip named \"B\""},
      {R"({"parameters": {"T": "trigger"}, "clips": {"A": {}}, "transitions": [{"to": "A", "when": {"T": true}}]})",
       "no bool parameter"},
      {R"("No Such Animation")", "No Such Animation.json"},
  };
  for (const Case& c : cases) {
    Result r = loadWith(c.controller);
    ASSERT_FALSE(r) << c.controller;
    EXPECT_NE(r.message().find(c.mentions), std::string::npos) << r.message();
    EXPECT_NE(r.message().find("Test Scene"), std::string::npos) << r.message();
  }
}

TEST_F(AnimatorTest, SharedControllerFilesLoadByName) {
  Result r = t.loadSceneText(R"({"objects": [{"name": "Controls", "components": [
      {"type": "CanvasGroup"}, {"type": "Animator", "controller": "ControlsFade", "updateMode": "unscaledTime"}]}]})");
  ASSERT_TRUE(r) << r.message();
  t.step();
  auto& a = component<Animator>("Controls");
  t->time().timeScale = 0.0f;
  a.setBool("FadeController", true);
  // Setting the bool to true fades the controls out, and the group must also stop blocking
  // raycasts, or invisible controls would go on taking touches.
  t.stepSeconds(1.0);
  EXPECT_EQ(component<CanvasGroup>("Controls").alpha, 0.0f);
  EXPECT_FALSE(component<CanvasGroup>("Controls").blocksRaycasts);
  a.setBool("FadeController", false);
  t.stepSeconds(1.0);
  EXPECT_EQ(component<CanvasGroup>("Controls").alpha, 1.0f);
  EXPECT_TRUE(component<CanvasGroup>("Controls").blocksRaycasts);
}

TEST_F(AnimatorTest, EveryShippedAnimationFileParses) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GEMROLL_CONTENT_DIR) + "/animations")) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    // find takes the name without its extension, hence stem(). The error string is new for each
    // file, so a message belongs to the file that failed.
    EXPECT_TRUE(AnimationLibrary::global().find(GEMROLL_CONTENT_DIR, entry.path().stem().string(), error)) << error;
    ++files;
  }
  // Without this count a folder with no JSON files would pass, as the loop would check nothing.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace gr::test
