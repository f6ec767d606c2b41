// A scene prepared ahead: parsed off the main thread, heard of by the subsystems once,
// opened only by a load, single or additive (which takes the parse), and never in the
// way of another load.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "process_temp_dir.h"
#include "test_engine.h"

namespace gr::test {
namespace {

// Writes down the first object's name of every scene file the subsystems hear of.
class PreparedLog : public Subsystem {
 public:
  std::vector<std::string> heard;
  void scenePrepared(Engine&, const nlohmann::json& scene) override {
    heard.push_back(scene["objects"][0]["name"].get<std::string>());
  }
};

class ScenePrepareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = &t->addSubsystem<PreparedLog>();
    ASSERT_TRUE(t.loadSceneText(R"({"objects": [{"name": "Old"}]})", "Base"));
  }
  std::string sceneFile(const std::string& name, const std::string& text) {
    const auto file = dir / (name + ".json");
    writeTextFile(file, text);
    return file.string();
  }
  // Frames until the parse off the main thread has been heard of (bounded, not timed).
  void stepUntilHeard(std::size_t count) {
    for (int i = 0; i < 5000 && log->heard.size() < count; ++i) {
      t.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(log->heard.size(), count);
  }
  TestEngine t;
  PreparedLog* log = nullptr;
  std::filesystem::path dir = freshProcessTempDir("gemroll-scene-prepare-");
};

TEST_F(ScenePrepareTest, APreparedSceneOpensOnlyWhenLoadedAndTakesItsParse) {
  const std::string file = sceneFile("Ahead", R"({"objects": [{"name": "Parsed Ahead"}]})");
  t->scenes().prepareScene(file);
  t->scenes().prepareScene(file);  // asked twice while the fade runs: one parse
  stepUntilHeard(1);
  t.step(3);
  EXPECT_EQ(t->scenes().activeSceneName(), "Base");
  EXPECT_NE(t->find("Old"), nullptr);
  // The load reads nothing again: what was parsed ahead is what opens.
  writeTextFile(file, R"({"objects": [{"name": "Written Later"}]})");
  auto op = t->scenes().loadSceneAsync(file);
  t.step(2);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed()) << op->error;
  EXPECT_EQ(t->scenes().activeSceneName(), "Ahead");
  EXPECT_NE(t->find("Parsed Ahead"), nullptr);
  EXPECT_EQ(t->find("Old"), nullptr);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"Parsed Ahead"}));
}

// An overlay opens at once; prepared during a wait, it opens on the parse made then.
TEST_F(ScenePrepareTest, APreparedOverlayOpensAtOnceOnItsParse) {
  const std::string file = sceneFile("Overlay", R"({"objects": [{"name": "Parsed Ahead"}]})");
  t->scenes().prepareScene(file);
  stepUntilHeard(1);
  writeTextFile(file, R"({"objects": [{"name": "Written Later"}]})");
  ASSERT_TRUE(t->scenes().loadSceneAdditive(file));
  EXPECT_NE(t->find("Parsed Ahead"), nullptr);
  EXPECT_NE(t->find("Old"), nullptr);
  EXPECT_EQ(t->scenes().activeSceneName(), "Base");
  // Taken once: opening it again reads the file as it is now.
  ASSERT_TRUE(t->scenes().loadSceneAdditive(file));
  EXPECT_NE(t->find("Written Later"), nullptr);
}

TEST_F(ScenePrepareTest, ALoadOfAnotherSceneWinsAndThePreparedOneStillLoadsLater) {
  const std::string prepared = sceneFile("Prepared", R"({"objects": [{"name": "P"}]})");
  const std::string other = sceneFile("Other", R"({"objects": [{"name": "O"}]})");
  t->scenes().prepareScene(prepared);
  auto op = t->scenes().loadSceneAsync(other);
  for (int i = 0; i < 5000 && !op->isDone(); ++i) {
    t.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone() && !op->failed()) << op->error;
  EXPECT_EQ(t->scenes().activeSceneName(), "Other");
  EXPECT_EQ(t->find("P"), nullptr);
  auto later = t->scenes().loadSceneAsync(prepared);
  t.step(2);
  ASSERT_TRUE(later->isDone() && !later->failed()) << later->error;
  EXPECT_NE(t->find("P"), nullptr);
}

TEST_F(ScenePrepareTest, ABrokenOrMissingPreparedSceneFaultsOnlyWhenLoaded) {
  const std::string broken = sceneFile("Broken", R"({"objects": [ {"name": )");
  t->scenes().prepareScene("No Such Scene Anywhere");
  t->scenes().prepareScene(broken);
  t.step(20);
  EXPECT_TRUE(t->scenes().contentFault().empty()) << t->scenes().contentFault();
  EXPECT_EQ(t->scenes().activeSceneName(), "Base");
  auto op = t->scenes().loadSceneAsync(broken);
  t.step(2);
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error.find("Broken.json"), std::string::npos) << op->error;
  EXPECT_NE(t->scenes().contentFault().find("Broken.json"), std::string::npos);
  EXPECT_EQ(t->scenes().activeSceneName(), "Base");
  EXPECT_TRUE(log->heard.empty());
}

// What a launch straight into a scene asks before its load (to make the scene's song
// ready): the name the load would open, by position, name or file, and none for what
// the load would refuse.
TEST_F(ScenePrepareTest, TheNameOfTheSceneALoadWouldOpen) {
  ASSERT_TRUE(t->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));
  ASSERT_GT(t->scenes().sceneCount(), 1);
  const std::string second = SceneManager::nameFromPath(t->scenes().scenePathByIndex(1));
  const std::string file = sceneFile("Ahead", R"({"objects": [{"name": "Parsed Ahead"}]})");
  const struct {
    std::string asked, name;
  } cases[] = {
      {"1", second},       {second, second},      {file, "Ahead"},
      {"99999999999", ""}, {"No Such Scene", ""}, {(dir / "Gone.json").string(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t->scenes().sceneNameOf(c.asked), c.name) << c.asked;
  EXPECT_EQ(t->scenes().activeSceneName(), "Base");  // asking opens nothing
}

}  // namespace
}  // namespace gr::test
