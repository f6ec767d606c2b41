// frame_pacing_test.cpp -- the frame loop holds frames to the target rate except from a
// replacing load's request to the loaded scene's first frame.
#include <gtest/gtest.h>

#include "frame_pacing.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "test_engine.h"

namespace {

TEST(FramePacing, FramesOfAReplacingLoadRunWithoutWaiting) {
  gr::app::registerAllComponents();
  gr::test::TestEngine t;
  t.emptyScene();
  t.step();
  const auto paced = [&t] { return gr::app::framePaced(t->scenes(), t->time().frameCount); };
  EXPECT_TRUE(paced()) << "no load under way";
  auto load = t->scenes().loadSceneAsync("Core Smoke");
  ASSERT_FALSE(load->failed()) << load->error;
  EXPECT_FALSE(paced()) << "asked for";
  t.step();
  EXPECT_FALSE(load->isDone());
  EXPECT_FALSE(paced()) << "the frame of the request";
  t.step();
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(paced()) << "swapped in: its first frame comes next";
  t.step();
  EXPECT_TRUE(paced()) << "the scene is on screen";
  // An additive load replaces nothing and holds nothing up.
  ASSERT_TRUE(t->scenes().loadSceneAdditive("Core Smoke"));
  EXPECT_TRUE(paced());
}

}  // namespace
