// Every level that carries an autopilot route is played headless by its route; each must
// end with the awards scored, all gems taken and a time within the level's silver time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "vocabulary/level_catalogue.h"
#include "vocabulary/timer.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Positions of the built levels whose file has a route.
std::vector<int> levelsWithRoutes() {
  std::vector<int> out;
  const fs::path content = GEMROLL_CONTENT_DIR;
  const auto catalogue = nlohmann::json::parse(readFile(content / "scenes/catalogue.json"), nullptr, true, true);
  for (int pos = 1; pos <= 62; ++pos) {
    const fs::path file = content / catalogue["scenes"][pos].get<std::string>();
    if (fs::exists(file) && readFile(file).find("\"AutopilotRoute\"") != std::string::npos) out.push_back(pos);
  }
  return out;
}

int silverTime(int position) {
  gr::Timer t;
  t.MakeSilverTimes();
  return t.silverTimes.at(static_cast<std::size_t>(position));
}

class Autoplay : public ::testing::TestWithParam<int> {};

TEST_P(Autoplay, CompletesWithAllGemsWithinTheSilverTime) {
  const int pos = GetParam();
  const fs::path dir = fs::path(::testing::TempDir()) / ("autoplay-" + std::to_string(pos));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path report = dir / "report.json";
  const std::string cmd = std::string("\"") + GEMROLL_BINARY + "\" --headless --autoplay --ads instant --level " +
                          std::to_string(pos) + " --data-dir \"" + (dir / "data").string() + "\" --report \"" +
                          report.string() + "\" > \"" + (dir / "log.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(dir / "log.txt");
  const auto r = nlohmann::json::parse(readFile(report));
  SCOPED_TRACE(r.dump());
  EXPECT_EQ(r["level"], gr::LevelCatalogue::levelName(pos));
  EXPECT_TRUE(r["completed"].get<bool>());
  EXPECT_EQ(r["gems"], r["gemsInLevel"]);
  EXPECT_GT(r["gemsInLevel"].get<int>(), 0);
  EXPECT_LE(r["time"].get<double>(), silverTime(pos));
}

std::string levelName(const ::testing::TestParamInfo<int>& info) {
  return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Routes, Autoplay, ::testing::ValuesIn(levelsWithRoutes()), levelName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Autoplay);

}  // namespace
