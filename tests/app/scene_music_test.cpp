// Every scene of the game's list that plays a song (through its music-and-sky component)
// plays it in the "music" group, so the music slider is the one that reaches it. Each
// scene is laid over the home scene, as the menus are in play; the levels and the finale
// replace it in play, which changes nothing about their own sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modules.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs_store.h"
#include "presentation/music_and_skybox.h"
#include "test_engine.h"

namespace {

namespace fs = std::filesystem;

TEST(SceneMusic, EverySongOfTheSceneListPlaysInTheMusicGroup) {
  gr::app::registerAllComponents();
  gr::test::TestEngine t;
  ASSERT_EQ(gr::app::addSubsystems(t.engine(), gr::app::Options{}), 0);  // as the game runs, headless
  const auto prefs = gr::PrefsStore::openInMemory();
  t->setService<gr::PrefsStore>(prefs.get());
  ASSERT_TRUE(t->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"));

  int scenesWithMusic = 0;
  for (int i = 0; i < t->scenes().sceneCount(); ++i) {
    const std::string path = t->scenes().scenePathByIndex(i);
    if (!fs::exists(fs::path(GEMROLL_CONTENT_DIR) / path)) continue;  // listed, not built yet
    SCOPED_TRACE(path);
    const gr::Result home = t->scenes().loadScene("Splash Screen");
    ASSERT_TRUE(home) << home.message();
    std::vector<game::MusicAndSkybox*> players = t->findObjectsOfType<game::MusicAndSkybox>();
    const std::string name = gr::SceneManager::nameFromPath(path);
    if (name != "Splash Screen") {
      const gr::Result loaded = t->scenes().loadSceneAdditive(name);
      ASSERT_TRUE(loaded) << loaded.message();
      const std::vector<game::MusicAndSkybox*> homes = players;
      players = t->findObjectsOfType<game::MusicAndSkybox>();
      std::erase_if(players, [&](auto* p) { return std::find(homes.begin(), homes.end(), p) != homes.end(); });
    }
    for (const game::MusicAndSkybox* music : players) {
      const gr::AudioSource* source = music->gameObject().getComponent<gr::AudioSource>();
      ASSERT_NE(source, nullptr) << music->gameObject().name();
      EXPECT_EQ(source->output, gr::audio::MixGroup::Music) << music->gameObject().name();
    }
    if (!players.empty()) ++scenesWithMusic;
  }
  EXPECT_GE(scenesWithMusic, 3) << "the home scene, the finale and the built levels play songs";
}

}  // namespace
