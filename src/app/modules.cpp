// modules.cpp -- the game's folders, wired into one engine.
#include "modules.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace gr::app {

void registerAllComponents() {}

int runSoundSubcommand(const std::vector<std::string>& args, const std::string& contentDir) {
  (void)args;
  (void)contentDir;
  std::fprintf(stderr, "gemroll: sound: the audio engine is not part of this build yet\n");
  return 1;
}

bool addSubsystems(Engine& engine, const Options& options) {
  (void)engine;
  (void)options;
  return true;
}

}  // namespace gr::app
