// An autoplayed route in a window steps the same fixed frame time as a headless run, so
// a window's drawing cost cannot change the ball's path: windowed measurements and soaks
// play the very route the headless tests check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "process_temp_dir.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json playRoute(const fs::path& dir, const std::string& mode) {
  const fs::path report = dir / (mode + ".json");
  const std::string cmd = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \"" + std::string(GEMROLL_BINARY) + "\" " +
                          mode + " --autoplay --ads instant --scene \"Route Record\" --seconds 6" +
                          " --width 320 --height 180 --data-dir \"" + (dir / (mode + "-data")).string() +
                          "\" --report \"" + report.string() + "\" > \"" + (dir / (mode + ".log")).string() + "\" 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    ADD_FAILURE() << cmd << "\n" << gr::test::readTextFile(dir / (mode + ".log"));
    return nullptr;
  }
  return nlohmann::json::parse(gr::test::readTextFile(report));
}

TEST(WindowedAutoplay, FollowsTheHeadlessPathFrameForFrame) {
  const fs::path dir = gr::test::freshProcessTempDir("windowed-autoplay-");
  const auto headless = playRoute(dir, "--headless");
  const auto windowed = playRoute(dir, "");
  ASSERT_FALSE(headless.is_null());
  ASSERT_FALSE(windowed.is_null());
  EXPECT_GT(headless["gems"].get<int>(), 0);
  EXPECT_EQ(windowed["frames"], headless["frames"]);
  EXPECT_EQ(windowed["gems"], headless["gems"]);
  EXPECT_EQ(windowed["track"], headless["track"]);
  EXPECT_EQ(windowed["ball"], headless["ball"]);
}

}  // namespace
