// `gemroll level check` refuses faulty level files, each with a line that names the file
// and the fault. Each case is level 1 with one thing broken, in a content folder that
// shares everything else with the game's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "process_temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A content folder linking to the game's, with level 1's file replaced by `levelText`,
// in this process's own folder `root`.
fs::path contentWith(const fs::path& root, const std::string& levelText) {
  // Real folders are made only along the path to the replaced file; everything beside that path is
  // a link. Linking scenes or levels as a whole would send the write below into the game's own
  // content. The root must be fresh, since creating a link throws when its name is already taken.
  const fs::path real = GEMROLL_CONTENT_DIR;
  const fs::path dir = root / "content";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_symlink(e.path(), dir / e.path().filename());
  fs::create_directories(dir / "scenes/levels");
  for (const auto& e : fs::directory_iterator(real / "scenes"))
    if (e.path().filename() != "levels") fs::create_symlink(e.path(), dir / "scenes" / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "scenes/levels"))
    if (e.path().filename() != "In The Beginning.json")
      fs::create_symlink(e.path(), dir / "scenes/levels" / e.path().filename());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the caller starts the game on it.
  std::ofstream(dir / "scenes/levels/In The Beginning.json") << levelText;
  return dir;
}

// One textual edit of level 1 and the message it must cause. The name also becomes part of the
// test's name and of its temporary folder, so it is kept to letters.
struct Fault {
  const char* name;
  const char* find;     // text of level 1 to replace...
  const char* replace;  // ...with this
  const char* message;  // part of the fault line
  friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
};

class RefusedLevels : public ::testing::TestWithParam<Fault> {};

TEST_P(RefusedLevels, ExitTwoWithOneLineNamingTheFault) {
  const Fault& f = GetParam();
  std::string text = gr::test::readTextFile(fs::path(GEMROLL_CONTENT_DIR) / "scenes/levels/In The Beginning.json");
  // Only the first occurrence is edited. The assertion stops the test when the level's text has
  // changed, since an edit that matches nothing would leave the level without its fault.
  const std::size_t at = text.find(f.find);
  ASSERT_NE(at, std::string::npos) << "level 1 no longer holds: " << f.find;
  text.replace(at, std::string(f.find).size(), f.replace);
  const fs::path root = gr::test::freshProcessTempDir("gemroll-level-check-" + std::string(f.name) + "-");
  const fs::path content = contentWith(root, text);
  const fs::path log = root / "check.log";
  // Paths are quoted because they may hold spaces, and both output streams go to one log, so the
  // fault line is found whichever stream it is written to.
  const std::string cmd = std::string("\"") + GEMROLL_BINARY + "\" level check 1 --content \"" + content.string() +
                          "\" > \"" + log.string() + "\" 2>&1";
  // The result is a wait status rather than the exit code, hence the macros below: the command
  // must have exited by itself, and with code 2.
  const int status = std::system(cmd.c_str());
  const std::string out = gr::test::readTextFile(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
  EXPECT_NE(out.find("In The Beginning.json"), std::string::npos) << out;
  EXPECT_NE(out.find(f.message), std::string::npos) << out;
}

// Must match the level file character for character. It includes the trailing comma, so putting
// nothing in its place still leaves a valid list, and each object put there instead brings its own
// comma.
constexpr const char* kGem3 = R"({"template": "Level/Gems/Purple", "name": "Gem 3", "position": [-0.8, 0, 32]},)";

// Cases that swap out gem 3 also leave the level with two gems, so they can draw that fault too;
// the test only asks that the expected message is somewhere in the output. In GemOverTheVoid the
// gem moves from x 0 to x 9, off the floor. In RouteTooLongForTheGoldTime the goal is at z 48 and
// the added step goes to z -300, which accounts for about 348 of the 396 units. NoGoldRoute keeps
// the gold gem and only renames its route.
INSTANTIATE_TEST_SUITE_P(
    Level1, RefusedLevels,
    ::testing::Values(
        Fault{"TooFewGems", kGem3, "", "2 gems (a level has 3 to 10)"},
        Fault{"TwoGoals", kGem3, R"({"template": "Level/Goal", "name": "Goal 2", "position": [0, 0, 30]},)",
              "2 goals (a level has exactly one)"},
        Fault{"GemOverTheVoid", R"("Gem 1", "position": [0, 0, 16])", R"("Gem 1", "position": [9, 0, 16])",
              "gem \"Gem 1\" at (9.0, 0.0, 16.0) has no floor under it"},
        Fault{"UnknownTag", kGem3, R"({"name": "Rock", "tag": "Stone"},)", "\"Rock\" has the unknown tag \"Stone\""},
        Fault{"NameTheGameLooksUp", kGem3, R"({"name": "Counter"},)", "a name the game looks up everywhere"},
        Fault{
            "LooseBlockInsideTheFloor", kGem3,
            R"({"name": "Crate", "position": [0, 0, 20], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},)",
            "\"Crate\" starts inside \"Path\""},
        Fault{
            "FloorUnderTheBottomPlane", kGem3,
            R"({"name": "Sunken", "tag": "Plane", "position": [0, -40, 0], "components": [{"type": "BoxCollider"}]},)",
            "the floor \"Sunken\" reaches down to the bottom plane or below it"},
        Fault{"HardGoalInAnEasyLevel", R"("name": "Goal", "position": [0, 1, 48])",
              R"("name": "Goal", "position": [0, 1, 48], "components": [{"type": "Goal", "isEasyLevel": false}])",
              "the goal's isEasyLevel is false in an easy level"},
        Fault{"RouteToNothing", R"({"to": "Gem 1", "speed": 8}, {"to": "Gem 2")",
              R"({"to": "Gem 1", "speed": 8}, {"to": "Gem 9")",
              "step 2 of the \"main\" route names \"Gem 9\", which is no object of the level"},
        Fault{"RouteTooLongForTheGoldTime", R"({"to": "Goal", "speed": 8}]})",
              R"({"to": "Goal", "speed": 8}, {"to": [0, 0, -300]}]})",
              "the \"main\" route is 396 units long for a gold time of 10 s"},
        Fault{"NoGoldRoute", R"("route": "gold")", R"("route": "golden")",
              "a gold gem but no \"gold\" route that takes it"},
        Fault{"UnloadableFile", R"("name": "Path")", R"("nmae": "Path")", "unknown key \"nmae\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
