// Level music and sky: chosen from the active scene's exact name; every call restarts
// the track; unlisted scenes keep what they had.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "content_audio.h"
#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_subsystem.h"
#include "presentation/music_and_sky_table.h"
#include "presentation/music_and_skybox.h"
#include "presentation/presentation_components.h"
#include "test_engine.h"
#include "vocabulary/level_catalogue.h"

namespace game::test {
namespace {

// SetUp adds a headless renderer but no audio engine, so these tests check which clip and sky were
// chosen; playing a clip is tested separately with a real audio engine.
class MusicAndSkyboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gr::registerAudioComponents();
    registerPresentationComponents();
    std::string error;
    auto render = gr::RenderSubsystem::create(gr::RenderConfig{.window = {},
                                                               .headless = true,
                                                               .screenshotPath = "",
                                                               .shadowMapSize = 2048,
                                                               .contentDir = GEMROLL_CONTENT_DIR},
                                              error);
    ASSERT_TRUE(render) << error;
    // The address is taken before the next statement gives render away. Only ownership moves, so
    // the pointer stays good while the engine holds the renderer.
    environment = &render->environment();
    t->addSubsystem(std::move(render));
  }
  // A camera with its music source and the component, in a scene of that name.
  MusicAndSkybox& cameraIn(const std::string& sceneName) {
    t.emptyScene(sceneName);
    gr::GameObject& camera = t->createObject("Main Camera");
    // "Before" is a marker without sound data: if it is still there after the call, the track was
    // left alone.
    camera.addComponent<gr::AudioSource>()->clip = gr::AudioClip{.name = "Before", .asset = nullptr};
    auto* music = camera.addComponent<MusicAndSkybox>();
    auto assets = gr::RenderAssets::forContent(GEMROLL_CONTENT_DIR);
    // Eight skies, matching the table's indexes 0 to 7; at() throws if the content offers fewer.
    for (int i = 0; i < 8; ++i) music->skyboxes.push_back(gr::SkyRef{assets->skies.at(i)});
    return *music;
  }
  gr::test::TestEngine t;
  gr::RenderEnvironment* environment = nullptr;
};

TEST_F(MusicAndSkyboxTest, TheActiveScenesNameSelectsTrackAndSky) {
  struct Case {
    const char* scene;
    const char* music;
    int sky;
  };
  const Case cases[] = {
      {"Tele Maze", "Sweet", 0},     {"Finale", "Virgo", 7},
      {"Splash Screen", "Virgo", 2}, {"=)", "Pleasant Pastures", 1},
      {"It's Raining", "Island", 2}, {"In The Beginning", "Pleasant Pastures", 1},
      {"Surfs Up", "Virgo", 0},      {"Tippy", "Pleasant Pastures", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    MusicAndSkybox& music = cameraIn(c.scene);
    music.SetMusicAndSkybox();
    EXPECT_EQ(music.audioSource->clip.name, c.music);
    EXPECT_EQ(environment->sky(), music.skyboxes[static_cast<std::size_t>(c.sky)].sky);
  }
}

TEST_F(MusicAndSkyboxTest, UnlistedScenesKeepTheirMusicAndSky) {
  // The last two differ from the listed "Tele Maze" only in case and in a trailing space, so they
  // show that names are matched exactly.
  for (const char* scene : {"Main Menu", "Pre Splash", "tele maze", "Tele Maze "}) {
    SCOPED_TRACE(scene);
    // The environment belongs to the renderer and outlives the scenes, so the sky is emptied
    // first; the null found afterwards then proves that the call set nothing.
    environment->setSky(static_cast<const gr::SkyMaterial*>(nullptr));
    MusicAndSkybox& music = cameraIn(scene);
    music.SetMusicAndSkybox();
    EXPECT_EQ(music.audioSource->clip.name, "Before");
    EXPECT_EQ(environment->sky(), nullptr);
  }
}

TEST(MusicAndSkyTable, EveryLevelHasAnEntryAndTheTracksAreUsedAsPlanned) {
  std::map<std::string, int> uses;
  for (int p = game::LevelCatalogue::FIRST_EASY_LEVEL; p <= game::LevelCatalogue::LAST_LEVEL; ++p) {
    const SceneMusicAndSky* entry = musicAndSkyForScene(game::LevelCatalogue::levelName(p));
    ASSERT_NE(entry, nullptr) << "position " << p;
    EXPECT_GE(entry->sky, 0);
    EXPECT_LE(entry->sky, 7);
    ++uses[entry->music];
  }
  // The two listed scenes outside the loop are counted by hand. The planned uses add up to 64, so
  // the loop itself has to contribute 62.
  ++uses[musicAndSkyForScene("Finale")->music];
  ++uses[musicAndSkyForScene("Splash Screen")->music];
  const std::map<std::string, int> planned = {
      {"Virgo", 11},  {"Fast", 9}, {"Island", 9},   {"Beta Testing", 7},      {"Gauntlet", 7},
      {"No Time", 6}, {"Dawn", 5}, {"Thinking", 4}, {"Pleasant Pastures", 5}, {"Sweet", 1},
  };
  // Comparing whole maps also catches a track the plan doesn't name, or a planned one that no
  // scene uses.
  EXPECT_EQ(uses, planned);
}

TEST(MusicAndSkyboxPlaying, TheClipComesFromTheLibraryAndEveryCallRestartsIt) {
  gr::registerAudioComponents();
  registerPresentationComponents();
  gr::test::TestEngine t;
  gr::AudioEngine& audio = addHeadlessAudio(t.engine());
  t.emptyScene("Finale");
  gr::GameObject& camera = t->createObject("Main Camera");
  auto* source = camera.addComponent<gr::AudioSource>();
  auto* music = camera.addComponent<MusicAndSkybox>();
  // The calls below pass sky index 3 and 0, so the slots have to exist, even though they hold no
  // sky.
  music->skyboxes.resize(8);

  // A short sound stands in for a track here, so no song has to be rendered.
  auto secondsPlayed = [&] {
    // Gives the playing position of the voice with this clip, or -1 when there is none, so the
    // checks can tell a restarted sound from a stopped one.
    for (const auto& v : audio.mixer().voices())
      if (v.clip == "Glass Break") return v.seconds;
    return -1.0;
  };
  music->SetMusicAndSkybox("Glass Break", 3);
  EXPECT_EQ(source->clip.name, "Glass Break");
  EXPECT_GT(source->clipLength(), 0.2) << "the clip was not taken from the game's library";
  t.stepSeconds(0.2);
  ASSERT_GT(secondsPlayed(), 0.1);
  music->SetMusicAndSkybox("Glass Break", 3);
  // One frame is about 0.017 s, so a restarted clip is still below 0.05, while one that simply
  // played on would be past 0.1. The lower bound of 0 rules out the -1 of a missing voice.
  t.step();
  EXPECT_LT(secondsPlayed(), 0.05);
  EXPECT_GE(secondsPlayed(), 0.0);

  // This style runs the test program again for the death test instead of only forking it; a fork
  // carries over just the calling thread, which is a risk when other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(music->SetMusicAndSkybox("No Such Track", 0), "no clip named \"No Such Track\"");
}

}  // namespace
}  // namespace game::test
