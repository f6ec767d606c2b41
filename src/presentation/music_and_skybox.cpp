// music_and_skybox.cpp -- loading the track, restarting it, switching the sky.
#include "presentation/music_and_skybox.h"

#include "platform/audio/audio_engine.h"
#include "platform/core/engine.h"
#include "platform/render/render_settings.h"
#include "presentation/music_and_sky_table.h"
#include "vocabulary/malformed_scene.h"

namespace game {

// Looks up a scene's row by exact name and turns it into a playing track and a sky; a name without
// a row changes nothing. PrepareFor only readies the two and passes over what is unavailable,
// while the two-argument SetMusicAndSkybox applies them and stops on a missing source, clip or
// sky. It needs awake to have run, since that fills audioSource.
void MusicAndSkybox::awake() {
  audioSource = gr::Handle<gr::AudioSource>(getComponent<gr::AudioSource>());
}

void MusicAndSkybox::SetMusicAndSkybox() {
  if (const SceneMusicAndSky* entry = musicAndSkyForScene(engine().scenes().activeSceneName()))
    SetMusicAndSkybox(entry->music, entry->sky);
}

void prepareSceneSong(gr::Engine& engine, const std::string& sceneName) {
  const SceneMusicAndSky* entry = musicAndSkyForScene(sceneName);
  if (!entry) return;
  if (gr::AudioEngine* audio = engine.subsystem<gr::AudioEngine>()) audio->prepareSong(entry->music);
}

void MusicAndSkybox::PrepareFor(const std::string& sceneName) {
  const SceneMusicAndSky* entry = musicAndSkyForScene(sceneName);
  if (!entry) return;
  gr::RenderEnvironment* env = gr::RenderEnvironment::of(engine());
  // The sign is tested before the cast, because a negative index would turn into a huge
  // std::size_t. A bad index is only passed over here; setting the sky is what reports it.
  if (env && entry->sky >= 0 && static_cast<std::size_t>(entry->sky) < skyboxes.size())
    env->prepareSky(skyboxes[static_cast<std::size_t>(entry->sky)].sky);
  prepareSceneSong(engine(), sceneName);
}

void MusicAndSkybox::SetMusicAndSkybox(const std::string& musicName, int skyboxNum) {
  gr::AudioSource* source = audioSource.get();
  requireInScene(source != nullptr, *this, "needs an AudioSource on its own object to play the music");
  if (gr::AudioEngine* audio = engine().subsystem<gr::AudioEngine>()) {
    auto clip = audio->clip(musicName);
    requireInScene(clip.ok(), *this, clip.error());
    source->clip = clip.value();
  } else {
    source->clip = gr::AudioClip{.name = musicName, .asset = nullptr};  // no sound device at all: the name only
  }
  source->play();
  // Checked after play(), so the track has already been started when a bad index stops the game.
  // With eight skies, 7 passes and 8 does not.
  requireInScene(skyboxNum >= 0 && static_cast<std::size_t>(skyboxNum) < skyboxes.size(), *this,
                 "needs a sky at index " + std::to_string(skyboxNum) + " of \"skyboxes\" (it has " +
                     std::to_string(skyboxes.size()) + ")");
  if (gr::RenderEnvironment* env = gr::RenderEnvironment::of(engine())) {
    env->setSky(skyboxes[static_cast<std::size_t>(skyboxNum)]);
    // Follows setSky so that the lighting is worked out from the new sky.
    env->updateEnvironmentLighting();
  }
}

}  // namespace game
