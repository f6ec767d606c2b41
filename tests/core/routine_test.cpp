// Timed routines and calls scheduled by name.
#include <gtest/gtest.h>

#include "probe_components.h"
#include "test_engine.h"

namespace gr::test {
namespace {

// Steps the engine by known amounts of time and looks at what has run by then. Waiter's routines
// append marks around their waits, so its list shows how far each one got, while calls scheduled
// by name are counted through Probe's Tick. The fixture gives each test an empty scene with one
// Waiter, which belongs to the engine's object and is held here as a plain pointer.
class Waiter : public Component {
 public:
  std::vector<std::string> steps;
  Routine GameWait(double s) {
    steps.push_back("begin");
    co_await waitSeconds(s);
    steps.push_back("game");
  }
  Routine RealWait(double s) {
    co_await waitRealtime(s);
    steps.push_back("real");
  }
  Routine Frames() {
    steps.push_back("f0");
    co_await nextFrame();
    steps.push_back("f1");
    co_await endOfFrame();
    steps.push_back("eof");
  }
  Routine Child() {
    steps.push_back("child");
    co_await waitSeconds(0.1);
    steps.push_back("child done");
  }
  Routine Parent() {
    // Awaiting another routine runs it to its end before the next line here goes on.
    co_await Child();
    steps.push_back("parent done");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbe();
    registerComponent<Waiter>("Waiter");
    t.emptyScene();
    w = t->createObject("W").addComponent<Waiter>();
  }
  TestEngine t;
  Waiter* w = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  w->startRoutine(w->GameWait(1));
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeGoesOn) {
  t->time().timeScale = 0.0f;
  w->startRoutine(w->GameWait(0.5));
  w->startRoutine(w->RealWait(0.5));
  // Both waits last 0.5 s. After a full second at scale 0 only the real one has ended; the game
  // wait has used none of its time, so the 0.6 s that follow at scale 1 must cover all of it.
  t.stepSeconds(1.0);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real"}));
  t->time().timeScale = 1.0f;
  t.stepSeconds(0.6);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  w->startRoutine(w->Frames());
  EXPECT_EQ(w->steps, std::vector<std::string>{"f0"});
  // One step ends both waits: the routine resumes during the frame and again at the end of that
  // same frame.
  t.step();
  EXPECT_EQ(w->steps, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST_F(RoutineTest, ParentWaitsForChild) {
  w->startRoutine(w->Parent());
  t.stepSeconds(0.05);
  EXPECT_EQ(w->steps, std::vector<std::string>{"child"});
  // The total is now 0.15 s, past the child's 0.1 s wait, and the parent has gone on as well.
  t.stepSeconds(0.1);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"child", "child done", "parent done"}));
}

TEST_F(RoutineTest, EndsWhenHostIsDestroyedOrDisabledMidWait) {
  GameObject& other = t->createObject("Other");
  Waiter* w2 = other.addComponent<Waiter>();
  w->startRoutine(w->GameWait(0.2));
  w2->startRoutine(w2->GameWait(0.2));
  t->destroy(other);
  w->setEnabled(false);
  // w2 is gone after these steps, so only w's marks and the engine's count are read. A count of 0
  // shows that the disabled host's routine was dropped and not merely paused.
  t.stepSeconds(0.5);
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
  EXPECT_EQ(t->routines().count(), 0u);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheHost) {
  w->startRoutine(w->GameWait(0.1));
  w->startRoutine(w->RealWait(0.1));
  w->stopAllRoutines();
  t.stepSeconds(0.3);
  // RealWait marks nothing before its wait, so the one mark left is GameWait's first.
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, RepeatingCallsRunOnGameTimeUntilCancelled) {
  auto* p = t->createObject("P").addComponent<Probe>();
  p->invokeRepeating("Tick", 0.5f, 0.25f);
  EXPECT_TRUE(p->isInvoking("Tick"));
  t.stepSeconds(0.49);
  EXPECT_EQ(p->count, 0);
  // This brings the total to 1.49 s, just short of the fifth call at 1.5.
  t.stepSeconds(1.0);  // due at 0.5, 0.75, 1.0, 1.25
  EXPECT_EQ(p->count, 4);
  t->time().timeScale = 0.0f;
  t.stepSeconds(1.0);
  EXPECT_EQ(p->count, 4);
  t->time().timeScale = 1.0f;
  p->cancelInvoke("Tick");
  EXPECT_FALSE(p->isInvoking("Tick"));
  t.stepSeconds(1.0);
  EXPECT_EQ(p->count, 4);
}

TEST_F(RoutineTest, DelayedCallRunsOnceAndCancelAllStopsEverything) {
  auto* p = t->createObject("P").addComponent<Probe>();
  p->invoke("Tick", 0.1f);
  t.stepSeconds(0.5);
  EXPECT_EQ(p->count, 1);
  p->invoke("Tick", 0.1f);
  p->invokeRepeating("Tick", 0.1f, 0.1f);
  // With no name given, both the single and the repeating call are dropped, so the count stays at
  // 1.
  p->cancelInvoke();
  t.stepSeconds(0.5);
  EXPECT_EQ(p->count, 1);
}

}  // namespace
}  // namespace gr::test
