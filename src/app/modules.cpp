// modules.cpp -- the game's folders, wired into one engine.
#include "modules.h"

#include <cstdio>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_command.h"
#include "platform/core/engine.h"
#include "vocabulary/register_vocabulary_components.h"

namespace gr::app {

void registerAllComponents() {
  registerAudioComponents();
  registerVocabularyComponents();
}

int runSoundSubcommand(const std::vector<std::string>& args, const std::string& contentDir) {
  return audio::runSoundCommand(args, contentDir);
}

bool addSubsystems(Engine& engine, const Options& options) {
  std::string error;
  auto audio = AudioEngine::create(engine.contentDir(), AudioConfig{.mute = options.mute, .headless = engine.headless(), .library = {}},
                                   error);
  if (!audio) {
    std::fprintf(stderr, "gemroll: %s\n", error.c_str());
    return false;
  }
  engine.addSubsystem(std::move(audio));
  return true;
}

}  // namespace gr::app
