/*
 * Opens the clip library and renders its songs on first use, keeping both in function-local
 * statics so that a test process pays for each only once.
 */
#include "content_clips.h"

#include <future>
#include <stdexcept>
#include <vector>

#include "platform/audio/song_render.h"

namespace gr::audio::test {

std::shared_ptr<ClipLibrary> contentLibrary() {
  static std::shared_ptr<ClipLibrary> lib = [] {
    auto opened = ClipLibrary::open(GEMROLL_CONTENT_DIR);
    if (!opened) throw std::runtime_error(opened.error());
    return std::shared_ptr<ClipLibrary>(std::move(opened.value()));
  }();
  return lib;
}

const std::map<std::string, Clip>& renderedSongs() {
  static const std::map<std::string, Clip> songs = [] {
    std::map<std::string, std::future<Clip>> pending;
    for (const std::string& name : contentLibrary()->songNames()) {
      auto score = contentLibrary()->find(name).value()->score();
      // Songs render in parallel, each task sharing ownership of its score; get() below waits for
      // each and rethrows its exception.
      pending[name] = std::async(std::launch::async, [score] { return renderSong(*score); });
    }
    std::map<std::string, Clip> out;
    for (auto& [name, f] : pending) out[name] = f.get();
    return out;
  }();
  return songs;
}

}  // namespace gr::audio::test
