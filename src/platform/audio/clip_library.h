// clip_library.h -- every clip of the game by name, from content/audio/.
//
// Opening reads sounds/*.sound and music/*.song under the content folder. Sound
// effects are rendered right away (they are short); songs are only parsed, and
// rendered on a background thread when first asked for, so start-up never waits
// for music. Asking for a song that is not rendered yet returns its handle at
// once; the mixer starts it the moment its samples are published. At most
// `maxResidentSongs` rendered songs stay in memory when nobody holds them.
// All members are called from the game thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_result.h"
#include "platform/audio/clip_asset.h"
#include "platform/audio/song_desc.h"
#include "platform/audio/sound_desc.h"

namespace gr::audio {

struct LibraryOptions {
  bool backgroundMusic = true;  // false: songs render on the thread that waits for them
  int maxResidentSongs = 3;
  int renderThreads = 4;  // per song; never changes the samples
};

class ClipLibrary {
 public:
  // Fails with "file:line: cause" for a malformed description, or names the
  // missing folder or a clip name used twice.
  static Result<std::unique_ptr<ClipLibrary>> open(const std::string& contentDir, LibraryOptions options = {});
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The clip of that name; a song not rendered yet is queued first in line.
  Result<ClipHandle> find(std::string_view name);
  // Starts rendering a song in the background without asking for it yet.
  void prefetch(std::string_view name);
  // The samples, waiting for (or doing) the render if needed.
  std::shared_ptr<const Clip> wait(const ClipHandle& clip);

  bool contains(std::string_view name) const;
  std::vector<std::string> soundNames() const;
  std::vector<std::string> songNames() const;
  const SongDesc* song(std::string_view name) const;
  const SoundDesc* sound(std::string_view name) const;
  const std::string& folder() const { return folder_; }

 private:
  struct Entry {
    std::shared_ptr<ClipAsset> asset;
    std::optional<SoundDesc> sound;
    std::optional<SongDesc> song;
    std::string file;
    unsigned long long lastUse = 0;
    bool rendering = false;
  };

  ClipLibrary(std::string folder, LibraryOptions options);
  Status load();
  Status loadSounds(const std::string& dir);
  Status loadSongs(const std::string& dir);
  Status add(Entry entry);
  Entry* entry(std::string_view name);
  const Entry* entry(std::string_view name) const;
  void request(Entry& e, bool urgent);  // needs mutex_
  void renderNow(Entry& e, std::unique_lock<std::mutex>& lock);
  void evictIdleSongs();  // needs mutex_
  void workerLoop();

  std::string folder_;
  LibraryOptions options_;
  std::map<std::string, Entry, std::less<>> entries_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // work queued or stopping
  std::condition_variable rendered_;  // a song was published
  std::deque<Entry*> queue_;
  unsigned long long useClock_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace gr::audio
