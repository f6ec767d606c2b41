// sound_command.cpp -- argument handling for `gemroll sound`.
#include "platform/audio/sound_command.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/audio/clip_library.h"
#include "platform/audio/song_render.h"
#include "platform/audio/wav_writer.h"

namespace gr::audio {

namespace {

Result<std::unique_ptr<ClipLibrary>> openForTools(const std::string& contentDir) {
  return ClipLibrary::open(contentDir);
}

}  // namespace

// Each step that fails returns its own error at once, and the WAV is written last, so an unknown
// name never touches `path`.
Status exportWav(const std::string& contentDir, const std::string& name, const std::string& path) {
  auto lib = openForTools(contentDir);
  if (!lib) return Status::failure(lib.error());
  auto clip = lib.value()->find(name);
  if (!clip) return Status::failure(clip.error());
  return writeWav(*lib.value()->wait(clip.value()), path);
}

Status printSongLevel(const std::string& contentDir, const std::string& name) {
  auto lib = openForTools(contentDir);
  if (!lib) return Status::failure(lib.error());
  // `song` is a plain pointer obtained from the library, so `lib` stays in scope until the
  // measurement is done.
  const SongDesc* song = lib.value()->song(name);
  if (!song) return Status::failure("audio: no song named \"" + name + "\"");
  // Rounded down to a thousandth of a decibel, so the peak stays under its ceiling.
  const double db = std::floor(static_cast<double>(measureSongGainDb(*song)) * 1000.0) / 1000.0;
  // The floor goes towards minus infinity: a gain of -3.2004 dB prints as -3.201, and 1.2349 as
  // 1.234. Printing three decimals matches that step, so printf does not round the value up again.
  std::printf("gain %.3f\n", db);
  return success();
}

int runSoundCommand(const std::vector<std::string>& args, const std::string& contentDir) {
  const char* usage = "usage: gemroll sound export NAME FILE.wav | gemroll sound list | gemroll sound level NAME\n";
  // The word count is tested before any word is read, and args[2] is read for "export" alone,
  // because "level" has just two words.
  if ((args.size() == 3 && args[0] == "export") || (args.size() == 2 && args[0] == "level")) {
    Status s = args[0] == "export" ? exportWav(contentDir, args[1], args[2]) : printSongLevel(contentDir, args[1]);
    if (!s) {
      std::cerr << s.error() << "\n";
      return 2;
    }
    return 0;
  }
  if (args.size() == 1 && args[0] == "list") {
    auto lib = openForTools(contentDir);
    if (!lib) {
      std::cerr << lib.error() << "\n";
      return 2;
    }
    for (const std::string& n : lib.value()->soundNames()) std::cout << n << "\n";
    for (const std::string& n : lib.value()->songNames()) std::cout << n << "\n";
    return 0;
  }
  // Everything else ends here: no words at all, an unknown verb, or a known verb with the wrong
  // number of words.
  std::cerr << usage;
  return 2;
}

}  // namespace gr::audio
