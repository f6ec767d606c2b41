// Every route of every level ("main", "gold", ...) is played headless; each must end with
// the awards scored and all gems taken, the "main" route at or under the level's gold time
// (it shows the level can be won gold), any other route within the silver time, and a
// "gold" route with the gold gem banked. The time and the gold time go to the test log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "process_temp_dir.h"

#include "vocabulary/level_catalogue.h"
#include "vocabulary/timer.h"

namespace {

namespace fs = std::filesystem;

struct Route {
  int position;
  std::string name;
  friend void PrintTo(const Route& r, std::ostream* os) { *os << "level " << r.position << " " << r.name; }
};

void collectRoutes(const nlohmann::json& j, int position, std::vector<Route>& out) {
  if (j.is_object() && j.value("type", "") == "AutopilotRoute") out.push_back({position, j.value("route", "main")});
  if (j.is_structured())
    for (const auto& v : j) collectRoutes(v, position, out);
}

// Every route of every built level.
std::vector<Route> levelRoutes() {
  std::vector<Route> out;
  const fs::path content = GEMROLL_CONTENT_DIR;
  const auto catalogue =
      nlohmann::json::parse(gr::test::readTextFile(content / "scenes/catalogue.json"), nullptr, true, true);
  for (int pos = 1; pos <= 62; ++pos) {
    const fs::path file = content / catalogue["scenes"][pos].get<std::string>();
    if (fs::exists(file))
      collectRoutes(nlohmann::json::parse(gr::test::readTextFile(file), nullptr, true, true), pos, out);
  }
  return out;
}

int medalTime(int position, bool gold) {
  game::Timer t;
  t.MakeSilverTimes();
  t.MakeGoldTimes();
  return (gold ? t.goldTimes : t.silverTimes).at(static_cast<std::size_t>(position));
}

// Runs the game headless with `args` in a fresh folder of this process named after
// `name`; its report, or null (with a failure logged) when the run failed.
nlohmann::json runGame(const std::string& name, const std::string& args) {
  const fs::path dir = gr::test::freshProcessTempDir("gemroll-" + name + "-");
  const fs::path report = dir / "report.json";
  const std::string cmd = std::string("\"") + GEMROLL_BINARY + "\" --headless --ads instant " + args +
                          " --data-dir \"" + (dir / "data").string() + "\" --report \"" + report.string() + "\" > \"" +
                          (dir / "log.txt").string() + "\" 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    ADD_FAILURE() << cmd << "\n" << gr::test::readTextFile(dir / "log.txt");
    return nullptr;
  }
  return nlohmann::json::parse(gr::test::readTextFile(report));
}

class Autoplay : public ::testing::TestWithParam<Route> {};

TEST_P(Autoplay, CompletesWithAllGemsWithinItsMedalTime) {
  const int pos = GetParam().position;
  const std::string route = GetParam().name;
  const auto r = runGame("autoplay-" + std::to_string(pos) + "-" + route,
                         "--autoplay " + route + " --level " + std::to_string(pos));
  ASSERT_FALSE(r.is_null());
  SCOPED_TRACE(r.dump());
  EXPECT_EQ(r["level"], game::LevelCatalogue::levelName(pos));
  EXPECT_TRUE(r["completed"].get<bool>());
  EXPECT_EQ(r["gems"], r["gemsInLevel"]);
  EXPECT_GT(r["gemsInLevel"].get<int>(), 0);
  // The main route takes the shortest way: the gold medal; a detour (the gold gem) may take silver.
  EXPECT_LE(r["time"].get<double>(), medalTime(pos, route == "main")) << route << " route";
  EXPECT_TRUE(r["stalledAtStep"].is_null());
  // What it cost is reported, never judged here: the level's load was seen, the phases are there.
  EXPECT_GT(r["loadMs"].get<double>(), 0.0);
  EXPECT_GT(r["firstFrameMs"].get<double>(), 0.0);
  EXPECT_GT(r["peakRssMb"].get<double>(), 0.0);
  for (const char* phase : {"events", "physics", "logic", "gather", "submit", "ui", "gl", "waitGpu"})
    EXPECT_GE(r["phaseMsPerFrame"][phase].get<double>(), 0.0) << phase;
  for (const char* figure : {"median", "p99", "glMedian"})
    EXPECT_GE(r["gameThreadMsPerFrame"][figure].get<double>(), 0.0) << figure;
  if (route == "gold") {
    EXPECT_TRUE(r["goldGem"].get<bool>());
  }
  std::printf("level %d route %s: %.2f s (gold time %d s)\n", pos, route.c_str(), r["time"].get<double>(),
              medalTime(pos, true));
}

struct TestRoute {
  const char* scene;
  const char* route;
  int stalledAtStep;   // -1: the route is not there
  const char* reason;  // part of the stall reason
  int falls;
  friend void PrintTo(const TestRoute& r, std::ostream* os) { *os << r.scene << " " << r.route; }
};

class RouteOutcome : public ::testing::TestWithParam<TestRoute> {};

// Small test scenes: a push that clears the way before a fall, a wall that stops
// progress, a route the scene does not have.
TEST_P(RouteOutcome, EndsWhereAndWhyTheReportSays) {
  const TestRoute& c = GetParam();
  const auto r = runGame("route-" + std::string(c.route) + "-" + c.scene,
                         "--autoplay " + std::string(c.route) + " --scene \"" + c.scene + "\"");
  ASSERT_FALSE(r.is_null());
  SCOPED_TRACE(r.dump());
  EXPECT_FALSE(r["completed"].get<bool>());
  EXPECT_NE(r["stallReason"].get<std::string>().find(c.reason), std::string::npos);
  EXPECT_EQ(r["falls"], c.falls);
  if (c.stalledAtStep < 0) {
    EXPECT_TRUE(r["stalledAtStep"].is_null());
    return;
  }
  EXPECT_EQ(r["stalledAtStep"], c.stalledAtStep);
  EXPECT_GE(r["track"].size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RouteOutcome,
                         ::testing::Values(TestRoute{"Route Push", "main", 3, "fall", 1},
                                           TestRoute{"Route Stalls", "main", 2, "no progress at step 2 (High Gem)", 0},
                                           TestRoute{"Route Stalls", "gold", -1, "the level has no route \"gold\"", 0}),
                         [](const auto& info) {
                           std::string n = std::string(info.param.scene) + "_" + info.param.route;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// A run played by the autopilot (through the same input path as a pad) is recorded; the
// recorded steps, put in the scene in place of its route, take every gem again.
TEST(RecordRoute, ARecordedRunPlaysTheSceneAgain) {
  const fs::path files = gr::test::freshProcessTempDir("gemroll-record-route-files-");
  const fs::path recorded = files / "recorded.route";
  const auto first = runGame(
      "record-route", "--autoplay --scene \"Route Record\" --seconds 15 --record-route \"" + recorded.string() + "\"");
  ASSERT_FALSE(first.is_null());
  ASSERT_EQ(first["gems"], 3);
  const auto route = nlohmann::json::parse(gr::test::readTextFile(recorded));
  SCOPED_TRACE(route.dump());
  EXPECT_EQ(route["route"], "main");
  std::vector<std::string> named;
  for (const auto& s : route["steps"]) {
    if (s.contains("through")) named.push_back(s["through"]);
    if (s.contains("to") && s["to"].is_string()) named.push_back(s["to"]);
  }
  EXPECT_EQ(named, (std::vector<std::string>{"Gem 1", "Gem 2", "Teleport A", "Gem 3"}));

  auto scene = nlohmann::json::parse(
      gr::test::readTextFile(fs::path(GEMROLL_CONTENT_DIR) / "scenes/tests/Route Record.json"), nullptr, true, true);
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "Autopilot") o["components"] = nlohmann::json::array({route});
  const fs::path copy = files / "Route Record.json";
  std::ofstream(copy) << scene.dump(1);
  const auto again = runGame("record-route-again", "--autoplay --scene \"" + copy.string() + "\" --seconds 15");
  ASSERT_FALSE(again.is_null());
  SCOPED_TRACE(again.dump());
  EXPECT_EQ(again["gems"], again["gemsInLevel"]);
  EXPECT_TRUE(again["stalledAtStep"].is_null());
  EXPECT_EQ(again["falls"], 0);
}

// The autopilot climbs a staircase by the ball's own input (as a pad would steer it):
// every gem, the one on a step too, and the ball's centre up on the landing at the top.
TEST(StepsRoute, TheBallClimbsTheStairsToTheLanding) {
  const auto r = runGame("route-steps", "--autoplay --scene \"Route Steps\" --seconds 5");
  ASSERT_FALSE(r.is_null());
  SCOPED_TRACE(r.dump());
  EXPECT_EQ(r["gems"], 3);
  EXPECT_EQ(r["gemsInLevel"], 3);
  EXPECT_TRUE(r["stalledAtStep"].is_null());
  EXPECT_EQ(r["falls"], 0);
  EXPECT_NEAR(r["ball"][1].get<double>(), 2.0, 0.01);  // rolling on the landing: its top at 1.5, radius 0.5
  EXPECT_GT(r["ball"][2].get<double>(), 14.0);
}

std::string routeName(const ::testing::TestParamInfo<Route>& info) {
  return "Level" + std::to_string(info.param.position) + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Routes, Autoplay, ::testing::ValuesIn(levelRoutes()), routeName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Autoplay);

}  // namespace
