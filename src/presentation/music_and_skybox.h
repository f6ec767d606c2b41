// music_and_skybox.h -- starts the music track and sets the sky of the active scene,
// chosen by its name (see music_and_sky_table.h), whenever the camera is set up.
//
// Invariant: every call restarts the track from its beginning; scenes without an
// entry (start-up, menus, notices) leave music and sky as they were.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/render_fields.h"

namespace game {

// Has the audio engine render the first blocks of the song `sceneName` plays (on its
// feeder, while the caller goes on), so its start costs that scene's first frame nothing.
void prepareSceneSong(gr::Engine& engine, const std::string& sceneName);

class MusicAndSkybox : public gr::Component {
 public:
  gr::Handle<gr::AudioSource> audioSource;  // on this object, taken when created
  std::vector<gr::SkyRef> skyboxes;         // indices 0..7 are used

  // Music and sky of the active scene, when the scene has them.
  void SetMusicAndSkybox();
  void SetMusicAndSkybox(const std::string& musicName, int skyboxNum);
  // Makes ready the sky and the music `sceneName` will set (the renderer's sky program,
  // the song's first blocks), so neither costs the scene's first frame.
  void PrepareFor(const std::string& sceneName);

 protected:
  void awake() override;
};

}  // namespace game
