// vocabulary_fixture.h -- a headless engine with the game's real scene list, a
// preferences store on disk in a fresh folder, and level scenes that hold just a Timer
// and a Scoring, written on demand at their place in the list.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "test_engine.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/register_vocabulary_components.h"
#include "vocabulary/scoring.h"
#include "vocabulary/timer.h"

namespace game::test {

// A folder of its own, removed with everything in it.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& what) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("gemroll-" + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The game's scene list, copied into a content folder where no scene is built yet.
inline std::string copyCatalogueInto(const std::string& contentDir) {
  const std::filesystem::path target = std::filesystem::path(contentDir) / "scenes" / "catalogue.json";
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(std::filesystem::path(GEMROLL_CONTENT_DIR) / "scenes" / "catalogue.json", target);
  return target.string();
}

struct LevelPeers {
  Timer* timer = nullptr;
  Scoring* scoring = nullptr;
};

class VocabularyTest : public ::testing::Test {
 protected:
  VocabularyTest() : content_("content"), data_("data") {
    registerVocabularyComponents();
    engine_ = std::make_unique<gr::test::TestEngine>(content_.path());
    const gr::Result loaded = engine().scenes().loadCatalogue(copyCatalogueInto(content_.path()));
    EXPECT_TRUE(loaded) << loaded.message();
    openStore();
  }
  ~VocabularyTest() override {
    engine_.reset();  // components go before the store they write to
  }

  gr::Engine& engine() { return engine_->engine(); }
  gr::PrefsStore& prefs() { return *store_; }

  // Closes the store and opens it again from its folder, as a new run of the game would.
  void restartStore() {
    engine().setService<gr::PrefsStore>(nullptr);
    store_.reset();
    openStore();
  }

  // Writes the scene of `position` (a Timer and a Scoring, plus `extraObjects`), opens it
  // in place of the open scenes and lets its components run once.
  LevelPeers openScene(int position, const std::string& extraObjects = "") {
    const std::string path = engine().scenes().scenePathByIndex(position);
    writeText(std::filesystem::path(content_.path()) / path,
              R"({"objects": [
                   {"name": "Clock", "components": [{"type": "Timer"}]},
                   {"name": "Scorer", "components": [{"type": "Scoring"}]})" +
                  extraObjects + "]}");
    const gr::Result r = engine().scenes().loadScene(gr::SceneManager::nameFromPath(path));
    EXPECT_TRUE(r) << r.message();
    engine_->step(1);
    return LevelPeers{engine().findObjectOfType<Timer>(), engine().findObjectOfType<Scoring>()};
  }

  // What the ball and the awards screen do with a run: start it, collect `gems`, win
  // after `seconds` (set directly, to sit exactly on a limit), then score the level.
  LevelPeers playLevel(int position, float seconds, int gems = 0) {
    LevelPeers level = openScene(position);
    level.timer->StartTimer();
    level.scoring->ResetScores();
    for (int i = 0; i < gems; ++i) level.scoring->AddPrize(GlobalConstants::PURPLE_GEM_PRIZE);
    level.timer->timeStart = seconds;
    level.timer->SaveTime(position);
    level.scoring->HandleScoring();
    return level;
  }

  void step(int frames) { engine_->step(frames); }

 private:
  void openStore() {
    std::string warning;
    store_ = gr::PrefsStore::open(data_.path(), &warning);
    EXPECT_TRUE(store_->persistent()) << warning;
    engine().setService<gr::PrefsStore>(store_.get());
  }

  ScratchDir content_;
  ScratchDir data_;
  std::unique_ptr<gr::PrefsStore> store_;
  std::unique_ptr<gr::test::TestEngine> engine_;
};

}  // namespace game::test
