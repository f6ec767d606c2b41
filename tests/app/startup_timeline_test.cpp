// startup_timeline_test.cpp -- the start-up report: phases in the order marked, each
// with the parts its owner measured, and the start-up scenes followed to the main
// menu with their waits read off their own components.
#include <gtest/gtest.h>

#include "modules.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "startup_timeline.h"
#include "test_engine.h"

namespace {

TEST(StartupTimeline, FollowsTheStartUpScenesToTheMainMenu) {
  gr::app::registerAllComponents();
  gr::app::StartupTimeline timeline;
  timeline.mark("before the engine");
  gr::test::TestEngine t;
  t->setService<gr::app::StartupTimeline>(&timeline);
  const auto prefs = gr::PrefsStore::openInMemory();
  t->setService<gr::PrefsStore>(prefs.get());
  ASSERT_EQ(gr::app::addSubsystems(t.engine(), gr::app::Options{}), 0);  // headless: marks its own phases
  ASSERT_TRUE(t->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));
  ASSERT_TRUE(t->scenes().loadScene("0"));
  for (int i = 0; i < 600 && timeline.menuFirstFrameMs() < 0.0; ++i) {
    t.step();
    timeline.afterFrame(t.engine());
  }

  const nlohmann::json j = timeline.toJson();
  const auto& phases = j.at("phases");
  ASSERT_GE(phases.size(), 4u);
  EXPECT_EQ(phases.front().at("phase"), "before the engine");
  EXPECT_EQ(phases.back().at("phase"), "first frame");
  for (const auto& p : phases) EXPECT_GE(p.at("ms").get<double>(), 0.0) << p.at("phase");
  const auto render =
      std::find_if(phases.begin(), phases.end(), [](const auto& p) { return p.at("phase") == "render"; });
  ASSERT_NE(render, phases.end());
  EXPECT_TRUE(render->at("parts").contains("window"));
  EXPECT_EQ(j.at("firstFrameMs").get<double>(), timeline.firstFrameMs());

  // Both start-up scenes wait (the logo, then the home scene before its menu).
  ASSERT_GE(timeline.menuFirstFrameMs(), timeline.firstFrameMs());
  EXPECT_GT(timeline.menuWaitsMs(), 1000.0);
  EXPECT_DOUBLE_EQ(j.at("menuFirstFrameLessWaitsMs").get<double>(),
                   timeline.menuFirstFrameMs() - timeline.menuWaitsMs());
}

}  // namespace
