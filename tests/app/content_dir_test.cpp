// The installed game finds its own content: beside the binary first, the build tree only for
// the binary built there, the install prefix last, and --content over everything.
#include "content_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "process_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A throwaway folder tree with three places that hold content: beside an installed binary, in a
// source tree and under a system prefix. The root is a member initialiser, so it exists before the
// constructor body fills it.
struct Layout {
  fs::path root = gr::test::freshProcessTempDir("gemroll-content-dir-");
  Layout() {
    for (const char* d : {"prefix/games", "build", "elsewhere"}) fs::create_directories(root / d);
    // An almost empty catalogue is enough to make a folder count as content in these tests.
    for (const char* c : {"prefix/share/gemroll", "source/content", "system/share/gemroll"})
      gr::test::writeTextFile(root / c / "scenes/catalogue.json", "{}");
  }
  std::string at(const char* p) const { return (root / p).string(); }
};

TEST(ContentDir, EachBinaryFindsItsOwnContent) {
  const Layout l;
  struct Case {
    const char* what;
    std::string override, exeDir, expected;
  };
  // Only the override and the binary's folder change between cases. The override's path is not
  // created by the layout, yet it is expected back unchanged.
  const Case cases[] = {
      {"--content wins, even over an installed tree", "/my/content", l.at("prefix/games"), "/my/content"},
      {"an installed (or unpacked) tree uses the data beside it", "", l.at("prefix/games"),
       l.at("prefix/share/gemroll")},
      {"the build folder's binary uses the source tree", "", l.at("build"), l.at("source/content")},
      {"a binary elsewhere falls back to the install prefix", "", l.at("elsewhere"), l.at("system/share/gemroll")},
      {"an unknown binary location falls back to the install prefix", "", "", l.at("system/share/gemroll")},
  };
  for (const Case& c : cases) {
    // From prefix/games the relative path leads to prefix/share/gemroll, which exists. From build
    // it leads to share/gemroll under the root, which does not, so the build content is next.
    const gr::app::ContentSearch search{.override = c.override,
                                        .executableDir = c.exeDir,
                                        .fromExecutable = "../share/gemroll",
                                        .buildDir = l.at("build"),
                                        .buildContent = l.at("source/content"),
                                        .installedContent = l.at("system/share/gemroll")};
    std::string error;
    // When nothing is found, the error text takes the result's place, so a mismatch prints the
    // reason.
    EXPECT_EQ(gr::app::findContentDir(search, error).value_or("none: " + error), c.expected) << c.what;
  }
}

// The source tree's content does exist here, but the binary is not in the build folder, so the
// search must fail rather than use it.
TEST(ContentDir, NothingFoundNamesEveryPlaceLookedAt) {
  const Layout l;
  const gr::app::ContentSearch search{.override = "",
                                      .executableDir = l.at("elsewhere"),
                                      .fromExecutable = "../share/gemroll",
                                      .buildDir = l.at("build"),
                                      .buildContent = l.at("source/content"),
                                      .installedContent = l.at("missing")};
  std::string error;
  EXPECT_FALSE(gr::app::findContentDir(search, error));
  // The path is expected in resolved form: elsewhere/../share/gemroll is reported as share/gemroll
  // under the root.
  EXPECT_NE(error.find(l.at("share/gemroll")), std::string::npos) << error;
  EXPECT_NE(error.find(l.at("missing")), std::string::npos) << error;
  EXPECT_NE(error.find("--content"), std::string::npos) << error;
}

}  // namespace
