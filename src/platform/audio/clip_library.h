// clip_library.h -- every clip of the game by name, from content/audio/.
//
// Opening reads sounds/*.sound and music/*.song under the content folder. Sound
// effects are rendered whole (they are short) and held packed as 16-bit: all at
// once, or on demand on one worker thread, each when its handle is first asked for
// (a scene names its sounds as it loads), so start-up never waits for them and only
// the sounds in use take memory. The mixer starts a sound played before its samples
// are published as soon as they are. Songs are only parsed into scores: the mixer
// synthesizes them as they play, so no song is ever held as samples and start-up
// never waits for music. A song file without a stored `gain` is measured on opening
// (a full render: slow, so content songs store it). All members are called from the
// game thread; the worker only renders and publishes, and is joined when the
// library goes.
#pragma once

#include <condition_variable>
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

// When sound effects are rendered: all before `open` returns, or each behind the
// first request for it.
enum class SoundRendering { Now, OnDemand };

class ClipLibrary {
 public:
  // Fails with "file:line: cause" for a malformed description, or names the
  // missing folder or a clip name used twice.
  static Result<std::unique_ptr<ClipLibrary>> open(const std::string& contentDir,
                                                   SoundRendering rendering = SoundRendering::Now);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // On demand, a sound found for the first time is queued for rendering.
  Result<ClipHandle> find(std::string_view name) const;
  // The samples: a sound's own (waiting for the worker if it has not reached
  // it yet), or one pass of a song rendered now (slow).
  std::shared_ptr<const Clip> wait(const ClipHandle& clip) const;
  // Sound effects rendered so far.
  int soundsRendered() const;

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
    std::string file;
    mutable bool queued = false;  // on demand: asked for (under mutex_)
  };

  explicit ClipLibrary(std::string folder);
  Status load();
  Status loadSounds(const std::string& dir);
  Status loadSongs(const std::string& dir);
  Status add(Entry entry);
  const Entry* entry(std::string_view name) const;
  void request(const Entry& e) const;
  void renderOnDemand();

  std::string folder_;
  std::map<std::string, Entry, std::less<>> entries_;
  // The worker takes requests and publishes under `mutex_`, so `wait` may read
  // what it published; `stop_` ends it when the library goes.
  mutable std::mutex mutex_;
  mutable std::condition_variable requested_, published_;
  mutable std::vector<const Entry*> queue_;
  bool stop_ = false;
  int rendered_ = 0;
  std::thread worker_;
};

}  // namespace gr::audio
