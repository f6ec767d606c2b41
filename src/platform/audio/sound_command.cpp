// sound_command.cpp -- argument handling for `gemroll sound`.
#include "platform/audio/sound_command.h"

#include <cstdio>
#include <iostream>

#include "platform/audio/clip_library.h"
#include "platform/audio/wav_writer.h"

namespace gr::audio {

namespace {

Result<std::unique_ptr<ClipLibrary>> openForTools(const std::string& contentDir) {
  LibraryOptions options;
  options.backgroundMusic = false;  // render on this thread, only what is asked for
  options.renderThreads = 8;
  return ClipLibrary::open(contentDir, options);
}

}  // namespace

Status exportWav(const std::string& contentDir, const std::string& name, const std::string& path) {
  auto lib = openForTools(contentDir);
  if (!lib) return Status::failure(lib.error());
  auto clip = lib.value()->find(name);
  if (!clip) return Status::failure(clip.error());
  return writeWav(*lib.value()->wait(clip.value()), path);
}

int runSoundCommand(const std::vector<std::string>& args, const std::string& contentDir) {
  const char* usage = "usage: gemroll sound export NAME FILE.wav | gemroll sound list\n";
  if (args.size() == 3 && args[0] == "export") {
    Status s = exportWav(contentDir, args[1], args[2]);
    if (!s) {
      std::cerr << s.error() << "\n";
      return 2;
    }
    return 0;
  }
  if (args.size() == 1 && args[0] == "list") {
    auto lib = ClipLibrary::open(contentDir,
                                 LibraryOptions{.backgroundMusic = false, .maxResidentSongs = 1, .renderThreads = 8});
    if (!lib) {
      std::cerr << lib.error() << "\n";
      return 2;
    }
    for (const std::string& n : lib.value()->soundNames()) std::cout << n << "\n";
    for (const std::string& n : lib.value()->songNames()) std::cout << n << "\n";
    return 0;
  }
  std::cerr << usage;
  return 2;
}

}  // namespace gr::audio
