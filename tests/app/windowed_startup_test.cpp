// windowed_startup_test.cpp -- a windowed launch opens its window first, while the
// settings, assets, sounds and fonts are read alongside, and the renderer then draws
// into that window instead of opening another; the report says what each step took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "process_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowedStartup, OpensTheWindowWhileTheReadsRunAlongside) {
  const fs::path dir = gr::test::freshProcessTempDir("windowed-startup-");
  const std::string cmd = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \"" + std::string(GEMROLL_BINARY) +
                          "\" --scene \"Core Smoke\" --frames 2 --width 320 --height 180 --data-dir \"" +
                          (dir / "data").string() + "\" --report \"" + (dir / "r.json").string() + "\" > \"" +
                          (dir / "log").string() + "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << gr::test::readTextFile(dir / "log");
  const auto startup = nlohmann::json::parse(gr::test::readTextFile(dir / "r.json")).at("startup");

  std::vector<std::string> order;
  nlohmann::json window, reads, render;
  for (const auto& p : startup.at("phases")) {
    const std::string name = p.at("phase");
    order.push_back(name);
    if (name == "window") window = p;
    if (name == "settings, render assets, sounds, fonts") reads = p;
    if (name == "render") render = p;
  }
  const auto at = [&order](const std::string& name) { return std::find(order.begin(), order.end(), name); };
  ASSERT_NE(at("window"), order.end());
  EXPECT_LT(at("window"), at("settings, render assets, sounds, fonts"));
  EXPECT_LT(at("settings, render assets, sounds, fonts"), at("render"));
  EXPECT_EQ(order.back(), "first frame");
  for (const char* step : {"video", "GL library", "window", "context"})
    EXPECT_TRUE(window.at("parts").contains(step)) << step;
  for (const char* part : {"saved settings", "render assets", "sounds", "fonts"})
    EXPECT_TRUE(reads.at("parts").contains(part)) << part;
  // The renderer took the open window: its own window step opened nothing.
  EXPECT_LT(render.at("parts").at("window").get<double>(), 1.0);
}

}  // namespace
