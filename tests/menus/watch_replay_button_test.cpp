// The awards screen's "Watch replay": hidden and unclickable until the app keeps the run
// just finished (or when there is no app to play it), then asking for it once per click.
#include <gtest/gtest.h>

#include "menus/replay_theatre.h"
#include "menus/watch_replay_button.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "test_engine.h"

namespace game {
namespace {

struct Theatre : ReplayTheatre {
  bool kept = false;
  int asked = 0;
  bool hasFinishedRun() const override { return kept; }
  void watchFinishedRun() override { ++asked; }
};

TEST(WatchReplayButton, ShowsOnlyWhileThereIsARunToWatch) {
  gr::test::TestEngine t;
  t.emptyScene();
  auto* button = t->createObject("Watch Replay").addComponent<WatchReplayButton>();
  t.step();
  auto* group = button->getComponent<gr::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->interactable) << "no theatre: nothing to watch";
  EXPECT_EQ(group->alpha, 0.0f);

  Theatre theatre;
  t->setService<ReplayTheatre>(&theatre);
  t.step();
  EXPECT_FALSE(group->interactable) << "the run is not kept yet";
  button->WatchOnClick();
  EXPECT_EQ(theatre.asked, 0);

  theatre.kept = true;
  t.step();
  EXPECT_TRUE(group->interactable);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  button->WatchOnClick();
  EXPECT_EQ(theatre.asked, 1);
  t->setService<ReplayTheatre>(nullptr);
}

}  // namespace
}  // namespace game
