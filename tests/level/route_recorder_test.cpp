// The route recorder: a played track becomes point steps at its turns, and the moments
// of the run (jump, gem, teleport, goal) become steps of their own, in order; the steps
// read back as the same route.
#include "autopilot/route_recorder.h"

#include <gtest/gtest.h>

#include "platform/core/load_context.h"
#include "test_engine.h"

namespace {

using game::RouteRecorder;
using game::RouteStep;
using gr::Vec3;

// Rolls the recorder along straight lines through `corners`, 0.1 units a sample.
void rollAlong(RouteRecorder& r, const std::vector<Vec3>& corners, float speed = 6.0f) {
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    for (int k = 0; k < 100; ++k) {
      const float t = static_cast<float>(k) / 100.0f;
      r.sample(corners[i] + (corners[i + 1] - corners[i]) * t, speed);
    }
  r.sample(corners.back(), speed);
}

struct TrackCase {
  const char* what;
  std::vector<Vec3> corners;
  int points;         // point steps expected before the end
  bool keepsSpeedAt;  // the first point keeps its speed
};

class RecordedTrack : public ::testing::TestWithParam<TrackCase> {};

TEST_P(RecordedTrack, TurnsBecomePointSteps) {
  const TrackCase& c = GetParam();
  RouteRecorder r;
  rollAlong(r, c.corners);
  r.reachedGoal(c.corners.back());
  const auto steps = r.steps();
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.points + 1));
  EXPECT_EQ(steps.back().target, "Goal");
  for (int i = 0; i < c.points; ++i) {
    EXPECT_TRUE(steps[i].hasPoint);
    EXPECT_NEAR(steps[i].to.x, c.corners[i + 1].x, 0.3f) << i;
    EXPECT_NEAR(steps[i].to.z, c.corners[i + 1].z, 0.3f) << i;
    EXPECT_FLOAT_EQ(steps[i].to.y, c.corners[i + 1].y - 0.5f);  // written at the floor's height
    EXPECT_FLOAT_EQ(steps[i].speed, 6.0f);
  }
  if (c.points > 0) {
    EXPECT_EQ(steps[0].keepSpeed, c.keepsSpeedAt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, RecordedTrack,
    ::testing::Values(TrackCase{"straight", {{0, 0.5f, 0}, {0, 0.5f, 20}}, 0, false},
                      TrackCase{
                          "a wobble within the tolerance", {{0, 0.5f, 0}, {0.4f, 0.5f, 10}, {0, 0.5f, 20}}, 0, false},
                      TrackCase{"a right angle brakes", {{0, 0.5f, 0}, {0, 0.5f, 10}, {10, 0.5f, 10}}, 1, false},
                      TrackCase{"a gentle bend keeps its speed", {{0, 0.5f, 0}, {0, 0.5f, 10}, {4, 0.5f, 20}}, 1, true},
                      TrackCase{"a zigzag", {{0, 0.5f, 0}, {5, 0.5f, 5}, {0, 0.5f, 10}, {5, 0.5f, 15}}, 2, false}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(RouteRecorder, MomentsOfTheRunBecomeStepsInOrder) {
  RouteRecorder r;
  rollAlong(r, {{0, 0.5f, 0}, {0, 0.5f, 5}});
  r.collected("Gem 1", {0, 0.5f, 5});
  rollAlong(r, {{0, 0.5f, 5}, {0, 0.5f, 8}});
  r.jumped({0, 0.5f, 8});
  rollAlong(r, {{0, 0.5f, 8}, {0, 1.5f, 12}});
  r.carriedAway("Teleport A", {0, 1.5f, 12}, {30, 0.5f, 40});
  rollAlong(r, {{30, 0.5f, 40}, {30, 0.5f, 44}}, 3.0f);
  r.reachedGoal({30, 0.5f, 44});
  const auto s = r.steps();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].target, "Gem 1");
  EXPECT_TRUE(s[0].keepSpeed);  // straight on to the jump
  EXPECT_TRUE(s[1].hasPoint && s[1].jump && s[1].keepSpeed);
  EXPECT_FLOAT_EQ(s[1].to.z, 8.0f);
  EXPECT_EQ(s[2].through, "Teleport A");
  // The stretch after the teleport starts at the exit: no point step for the jump across.
  EXPECT_EQ(s[3].target, "Goal");
  EXPECT_FLOAT_EQ(s[3].speed, 3.0f);
}

TEST(RouteRecorder, ARunThatEndsAwayFromTheGoalRollsToWhereItEnded) {
  RouteRecorder r;
  rollAlong(r, {{0, 0.5f, 0}, {0, 0.5f, 6}});
  const auto s = r.steps();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_TRUE(s[0].hasPoint);
  EXPECT_FLOAT_EQ(s[0].to.z, 6.0f);
}

TEST(RouteRecorder, ARestartDropsTheRunSoFar) {
  RouteRecorder r;
  rollAlong(r, {{0, 0.5f, 0}, {0, 0.5f, 10}, {10, 0.5f, 10}});
  r.collected("Gem 1", {10, 0.5f, 10});
  r.restart();
  EXPECT_TRUE(r.steps().empty());
  rollAlong(r, {{0, 0.5f, 0}, {0, 0.5f, 4}});
  r.reachedGoal({0, 0.5f, 4});
  ASSERT_EQ(r.steps().size(), 1u);
  EXPECT_EQ(r.steps()[0].target, "Goal");
}

// Written steps read back through the level file's reader as the same steps.
TEST(RouteRecorder, WrittenStepsReadBackAsTheSameRoute) {
  RouteStep point;
  point.to = {1.25f, 0, -3.04f};
  point.hasPoint = true;
  point.speed = 6.5f;
  point.keepSpeed = true;
  point.jump = true;
  RouteStep gem;
  gem.target = "Gem 3";
  RouteStep gate;
  gate.through = "Teleport A";
  gate.speed = 4.0f;
  gr::test::TestEngine t;
  for (const RouteStep& s : {point, gem, gate}) {
    const nlohmann::json j = nlohmann::json::parse(game::routeStepJson(s).dump());
    gr::LoadContext ctx(t.engine(), "recorded.route");
    RouteStep back;
    gr::FieldCodec<RouteStep>::read(j, back, ctx);
    SCOPED_TRACE(j.dump());
    EXPECT_EQ(back.hasPoint, s.hasPoint);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(back.to[axis], s.to[axis], 0.05f);  // tidied to 0.1
    EXPECT_EQ(back.target, s.target);
    EXPECT_EQ(back.through, s.through);
    EXPECT_FLOAT_EQ(back.speed, s.speed);
    EXPECT_EQ(back.keepSpeed, s.keepSpeed);
    EXPECT_EQ(back.jump, s.jump);
    EXPECT_FLOAT_EQ(back.radius, s.radius);
  }
}

}  // namespace
