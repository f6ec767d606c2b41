// launch_preparation_test.cpp -- what start-up reads while the window opens: the same
// parts whether read on the worker or in place, ready for the subsystems to take, and
// faults left for the subsystem that reports them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch_preparation.h"
#include "platform/audio/clip_library.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/font_library.h"
#include "platform/render/render_assets.h"
#include "process_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchPreparation, ReadsWhatTheSubsystemsTakeOnAWorkerOrInPlace) {
  const fs::path dir = gr::test::freshProcessTempDir("launch-parts-");
  for (const bool alongside : {true, false}) {
    SCOPED_TRACE(alongside ? "on a worker" : "in place");
    const fs::path data = dir / (alongside ? "worker" : "in-place");
    gr::app::LaunchPreparation preparation(GEMROLL_CONTENT_DIR, data.string(), alongside);
    gr::app::LaunchParts parts = preparation.take();

    ASSERT_NE(parts.prefs, nullptr);
    EXPECT_EQ(parts.prefsWarning, "");
    parts.prefs->setInt("launch test", 7);
    parts.prefs->save();
    parts.prefs.reset();
    EXPECT_EQ(gr::PrefsStore::open(data.string(), nullptr)->getInt("launch test", 0), 7) << "the data folder's store";
    // The renderer finds the very assets read here in their cache.
    EXPECT_EQ(parts.assets, gr::RenderAssets::forContent(GEMROLL_CONTENT_DIR));
    EXPECT_EQ(parts.assets->error(), "");
    ASSERT_NE(parts.sounds, nullptr);
    EXPECT_FALSE(parts.sounds->songNames().empty());
    ASSERT_NE(parts.fonts, nullptr);
    EXPECT_NE(parts.fonts->face(gr::FontWeight::Regular), nullptr);
    EXPECT_NE(parts.fonts->face(gr::FontWeight::Bold), nullptr);
    std::vector<std::string> made;
    for (const auto& [what, ms] : parts.costs) {
      made.push_back(what);
      EXPECT_GE(ms, 0.0) << what;
    }
    EXPECT_EQ(made, (std::vector<std::string>{"saved settings", "render assets", "sounds", "fonts"}));
  }
}

TEST(LaunchPreparation, LeavesFaultsToTheSubsystemsThatReportThem) {
  const fs::path dir = gr::test::freshProcessTempDir("launch-faults-");
  gr::test::writeTextFile(dir / "content/audio/sounds/broken.sound", "this is not a sound {");
  fs::create_directories(dir / "content/audio/music");
  gr::test::writeTextFile(dir / "a-file", "a file where the data folder should be");

  gr::app::LaunchParts parts =
      gr::app::LaunchPreparation((dir / "content").string(), (dir / "a-file").string(), true).take();
  // The audio subsystem opens the sounds again and reports why they fail, in its turn.
  EXPECT_EQ(parts.sounds, nullptr);
  // Settings that cannot be kept still work for the run, with the reason to show.
  ASSERT_NE(parts.prefs, nullptr);
  EXPECT_NE(parts.prefsWarning.find("a-file"), std::string::npos) << parts.prefsWarning;
  EXPECT_EQ(parts.assets->error(), "");  // no render assets in this content is no fault
}

}  // namespace
