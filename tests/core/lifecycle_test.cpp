// Hook order across scene loads, activation and destroys.
#include <gtest/gtest.h>

#include "probe_components.h"
#include "process_temp_dir.h"
#include "test_engine.h"

namespace gr::test {
namespace {

// Steps the engine by hand and reads back the order in which probes saw their hooks. A test loads
// scene text, steps, and compares the shared log; takeLog empties it, so each comparison covers
// just what happened since the one before. Destroys and unloads are checked on both sides of a
// step because they take effect at the end of a frame, with handles telling whether an object is
// still there. Tests outside the fixture cover quit events and objects that move or die around
// their first frame.
class LifecycleTest : public ::testing::Test {
 protected:
  // The log is one static for the whole program, so entries from an earlier test would otherwise
  // show up in this one.
  void SetUp() override {
    registerProbe();
    hookLog().clear();
  }
  std::vector<std::string> takeLog() {
    // Plain auto drops the reference, so l is a copy that the clear below does not touch.
    auto l = hookLog();
    hookLog().clear();
    return l;
  }
  TestEngine t;
};

constexpr const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
  {"name": "B", "components": [{"type": "Probe", "label": "b"}]}
]})";

TEST_F(LifecycleTest, OrderOfTheFirstFramesAndAcrossALoad) {
  ASSERT_TRUE(t.loadSceneText(kTwoProbes, "First"));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  t.step();
  // Each phase runs over both objects before the next phase begins, and start comes ahead of the
  // first fixed update.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                                                 "a.late", "b.late"}));
  // A replacing load destroys the old objects before the new ones wake.
  ASSERT_TRUE(
      t.loadSceneText(R"({"objects": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})", "Second"));
  EXPECT_EQ(takeLog(),
            (std::vector<std::string>{"a.disable", "a.destroy", "b.disable", "b.destroy", "c.awake", "c.enable"}));
  EXPECT_EQ(t->scenes().activeSceneName(), "Second");
}

// Only an event made to quit quits: one whose kind was never set is passed over.
TEST(PlatformEvents, OnlyAQuitEventEndsTheGame) {
  TestEngine t;
  t.emptyScene();
  t->pushEvent(PlatformEvent{});
  t.step();
  EXPECT_FALSE(t->quitRequested());
  t->pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::Quit});
  t.step();
  EXPECT_TRUE(t->quitRequested());
}

// An inactive object gets no hooks at all, while a disabled component on an active object still
// wakes but is not enabled, started or updated. Enabling it later runs its enable hook at once,
// and its start waits for the next frame.
TEST_F(LifecycleTest, InactiveObjectsWaitAndDisabledComponentsSkipFrames) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]},
    {"name": "Dis", "components": [{"type": "Probe", "label": "dis", "enabled": false}]}
  ]})"));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"dis.awake"}));
  t.step();
  EXPECT_TRUE(takeLog().empty());
  t->find("Dis")->getComponent<Probe>()->setEnabled(true);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"dis.enable"}));
  t.step();
  EXPECT_EQ(takeLog().front(), "dis.start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(t.loadSceneText(kTwoProbes));
  t.step();
  takeLog();
  GameObject* a = t->find("A");
  // Handles can be tested after the object is gone; the raw pointer a must not be used past the
  // step.
  Handle<GameObject> handle(a);
  Handle<Probe> probe(a->getComponent<Probe>());
  t->destroy(*a);
  EXPECT_TRUE(handle);  // still there for the rest of the frame
  // The disable and destroy hooks wait too, so nothing is logged between the call and the step.
  EXPECT_TRUE(takeLog().empty());
  t.step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probe);
  auto log = takeLog();
  // Counted rather than compared whole, since the step also logs the hooks of B.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.destroy"), 1);
  EXPECT_EQ(t->find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  ASSERT_TRUE(t.loadSceneText(kTwoProbes));
  Handle<GameObject> a(t->find("A"));
  t->destroy(*a, 0.5f);
  // 0.45 s is short of the 0.5 s delay; 0.1 s more brings the total to 0.55 and the object is
  // gone.
  t.stepSeconds(0.45);
  EXPECT_TRUE(a);
  t.stepSeconds(0.1);
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, KeptAliveObjectSurvivesLoads) {
  ASSERT_TRUE(t.loadSceneText(kTwoProbes, "First"));
  GameObject* a = t->find("A");
  // This takes A out of the scene that the next load replaces. B stays in it and goes with it.
  t->keepAlive(*a);
  Handle<GameObject> h(a);
  ASSERT_TRUE(t.loadSceneText(R"({"objects": []})", "Second"));
  t.step();
  EXPECT_TRUE(h);
  EXPECT_EQ(t->find("A"), h.get());
  EXPECT_EQ(t->find("B"), nullptr);
}

TEST_F(LifecycleTest, AdditiveLoadAndUnloadByName) {
  ASSERT_TRUE(t.loadSceneText(kTwoProbes, "Base"));
  // The scene is named after its file, Overlay for Overlay.json, and that is the name unloadScene
  // looks for.
  const auto file = freshProcessTempDir("gemroll-lifecycle-additive-") / "Overlay.json";
  writeTextFile(file, R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "label": "m"}]}]})");
  ASSERT_TRUE(t->scenes().loadSceneAdditive(file.string()));
  EXPECT_NE(t->find("Menu"), nullptr);
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(t->scenes().activeSceneName(), "Base");
  t->scenes().unloadScene("Overlay");
  EXPECT_NE(t->find("Menu"), nullptr);  // unloads take effect at the end of the frame
  t.step();
  EXPECT_EQ(t->find("Menu"), nullptr);
  EXPECT_NE(t->find("A"), nullptr);
  EXPECT_EQ(t->scenes().sceneByName("Overlay"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadSwapsAtTheEndOfTheNextFrame) {
  ASSERT_TRUE(t.loadSceneText(kTwoProbes, "Base"));
  const auto file = freshProcessTempDir("gemroll-lifecycle-async-") / "Next Level.json";
  writeTextFile(file, R"({"objects": [{"name": "N"}]})");
  auto op = t->scenes().loadSceneAsync(file.string());
  // The first step still ends with the old scene in place and the operation pending. The new
  // objects, the new active name and isDone all show after the second.
  t.step();
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(t->find("A"), nullptr);
  t.step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(t->scenes().activeSceneName(), "Next Level");
  EXPECT_EQ(t->find("A"), nullptr);
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// A component that moves its object to the kept-alive scene as soon as it wakes.
class KeepMe : public Component {
 protected:
  void awake() override { engine().keepAlive(gameObject()); }
};

// Keeper leaves the scene's roots while the load is still waking them. A walk by position would
// then pass over Next, which has slid into Keeper's place, so Next's two hooks show that it was
// not missed.
TEST(LifecycleEdges, ARootThatKeepsItselfAliveWhileWakingSkipsNoOtherRoot) {
  registerProbe();
  registerComponent<KeepMe>("KeepMe");
  hookLog().clear();
  TestEngine t;
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "Keeper", "components": [{"type": "KeepMe"}]},
    {"name": "Next", "components": [{"type": "Probe", "label": "next"}]}
  ]})"));
  EXPECT_EQ(hookLog(), (std::vector<std::string>{"next.awake", "next.enable"}));
}

TEST(LifecycleEdges, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  registerProbe();
  TestEngine t;
  t.emptyScene();
  GameObject& o = t->createObject("Short Lived");
  o.addComponent<Probe>()->label = "gone";
  hookLog().clear();
  t->destroy(o);
  t.step();
  // Only start is ruled out here; the object may log other hooks on its way out.
  EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "gone.start"), 0);
}

}  // namespace
}  // namespace gr::test
