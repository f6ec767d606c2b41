// clip_library.cpp -- loading descriptions, rendering sounds, scoring songs.
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/decibel.h"
#include "platform/audio/song_render.h"
#include "platform/audio/sound_render.h"

namespace gr::audio {

namespace fs = std::filesystem;

namespace {

// Loads sound and song descriptions into named entries and gets sounds rendered, either all inside
// open() or one by one on a worker thread. On demand, find() returns a handle at once and
// request() queues the sound; renderOnDemand() renders and publishes it, which wakes wait().
// mutex_ guards the queue, the queued flags, stop_ and the rendered count. Entries are added only
// while loading, so the entry pointers in the queue stay valid. Songs bypass the queue, as they
// are synthesized from a score.
Result<std::vector<fs::path>> filesWithExtension(const std::string& dir, const char* ext) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    return Result<std::vector<fs::path>>::failure("audio: missing folder '" + dir + "'");
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  // Directory order is unspecified, so sorting gives the same load order, and the same
  // duplicate-name message, on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

Result<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result<std::string>::failure("audio: cannot read '" + path.string() + "'");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {}

Result<std::unique_ptr<ClipLibrary>> ClipLibrary::open(const std::string& contentDir, SoundRendering rendering) {
  std::unique_ptr<ClipLibrary> lib(new ClipLibrary((fs::path(contentDir) / "audio").string()));
  Status loaded = lib->load();
  if (!loaded) return Result<std::unique_ptr<ClipLibrary>>::failure(loaded.error());
  if (rendering == SoundRendering::OnDemand) {
    // The thread starts only after loading has finished, so it never sees entries being added. It
    // holds a raw pointer, which stays good when the unique_ptr is returned because the library
    // itself does not move.
    lib->worker_ = std::thread([l = lib.get()] { l->renderOnDemand(); });
    return lib;
  }
  // No other thread exists on this path, so publishing needs no lock, and later requests return
  // early because there is no worker.
  for (auto& [name, e] : lib->entries_)
    if (e.sound) e.asset->publish(std::make_shared<const Clip>(packClip(renderSound(*e.sound))));
  lib->rendered_ = static_cast<int>(lib->soundNames().size());
  return lib;
}

ClipLibrary::~ClipLibrary() {
  if (!worker_.joinable()) return;
  {
    // Setting the flag under the lock keeps the worker from missing it between testing its wait
    // condition and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  requested_.notify_all();
  // The join lets a render in progress finish before the members it uses are destroyed; sounds
  // still queued are dropped.
  worker_.join();
}

void ClipLibrary::request(const Entry& e) const {
  if (!e.sound || !worker_.joinable()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // The flag is not cleared after rendering, so a sound named many times is rendered once.
  if (e.queued) return;
  e.queued = true;
  queue_.push_back(&e);
  requested_.notify_one();
}

// The descriptions are not changed after opening, so the worker reads them freely.
void ClipLibrary::renderOnDemand() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    requested_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const Entry* e = queue_.front();
    queue_.erase(queue_.begin());
    // Rendering runs unlocked, so a find() on the game thread does not have to wait for it.
    lock.unlock();
    auto clip = std::make_shared<const Clip>(packClip(renderSound(*e->sound)));
    lock.lock();
    // Publishing happens under the lock because wait() tests ready() under it; otherwise the
    // notification could fall between that test and the sleep, and be lost.
    e->asset->publish(std::move(clip));
    ++rendered_;
    published_.notify_all();
  }
}

int ClipLibrary::soundsRendered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rendered_;
}

Status ClipLibrary::load() {
  Status s = loadSounds((fs::path(folder_) / "sounds").string());
  if (!s) return s;
  return loadSongs((fs::path(folder_) / "music").string());
}

Status ClipLibrary::loadSounds(const std::string& dir) {
  auto files = filesWithExtension(dir, ".sound");
  if (!files) return Status::failure(files.error());
  for (const fs::path& path : files.value()) {
    auto text = readFile(path);
    if (!text) return Status::failure(text.error());
    auto sounds = parseSoundFile(text.value(), path.string());
    if (!sounds) return Status::failure(sounds.error());
    for (SoundDesc& desc : sounds.value()) {
      Entry e;
      // The length comes from the description, so it is known before any rendering. A crossfade of
      // 0 or more marks the sound as loopable, a negative one does not. The asset must be made
      // before desc is moved into the entry below.
      e.asset =
          std::make_shared<ClipAsset>(desc.name, framesToSeconds(soundFrames(desc)), desc.loopCrossfade >= 0.0, false);
      e.file = path.string();
      e.sound = std::move(desc);
      Status added = add(std::move(e));
      if (!added) return added;
    }
  }
  return success();
}

Status ClipLibrary::loadSongs(const std::string& dir) {
  auto files = filesWithExtension(dir, ".song");
  if (!files) return Status::failure(files.error());
  for (const fs::path& path : files.value()) {
    auto text = readFile(path);
    if (!text) return Status::failure(text.error());
    auto song = parseSongFile(text.value(), path.string());
    if (!song) return Status::failure(song.error());
    Entry e;
    // The gain is measured only when the description gives none, and before the next statement
    // moves the description away.
    const float gainDb = song->gainDb ? *song->gainDb : measureSongGainDb(song.value());
    e.asset = ClipAsset::fromSong(std::move(song.value()), dbToGain(gainDb));
    e.file = path.string();
    Status added = add(std::move(e));
    if (!added) return added;
  }
  return success();
}

Status ClipLibrary::add(Entry e) {
  // The reference points into the asset on the heap, so it stays valid when e is moved into the
  // map. Sounds and songs share one set of names, so a song cannot reuse a sound's name.
  const std::string& name = e.asset->name();
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    return Status::failure("audio: clip \"" + name + "\" is defined in both '" + it->second.file + "' and '" + e.file +
                           "'");
  }
  entries_.emplace(name, std::move(e));
  return success();
}

const ClipLibrary::Entry* ClipLibrary::entry(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

Result<ClipHandle> ClipLibrary::find(std::string_view name) const {
  const Entry* e = entry(name);
  if (!e) {
    return Result<ClipHandle>::failure("audio: no clip named \"" + std::string(name) + "\" in '" + folder_ + "'");
  }
  // The handle may be returned before its samples exist; until they are published, its ready() is
  // null.
  request(*e);
  return ClipHandle(e->asset);
}

std::shared_ptr<const Clip> ClipLibrary::wait(const ClipHandle& clip) const {
  if (!clip->isSong()) {
    if (const Entry* e = entry(clip->name())) request(*e);
    std::unique_lock<std::mutex> lock(mutex_);
    published_.wait(lock, [&clip] { return clip->ready() != nullptr; });
    return clip->samples();
  }
  // A song is rendered in full on the calling thread, and again on each call, as the result is not
  // stored.
  return std::make_shared<const Clip>(renderSong(*clip->score()));
}

bool ClipLibrary::contains(std::string_view name) const {
  return entry(name) != nullptr;
}

std::vector<std::string> ClipLibrary::soundNames() const {
  std::vector<std::string> names;
  for (const auto& [name, e] : entries_)
    if (e.sound) names.push_back(name);
  return names;
}

std::vector<std::string> ClipLibrary::songNames() const {
  std::vector<std::string> names;
  for (const auto& [name, e] : entries_)
    if (e.asset->isSong()) names.push_back(name);
  return names;
}

const SongDesc* ClipLibrary::song(std::string_view name) const {
  const Entry* e = entry(name);
  return e ? e->asset->songDesc() : nullptr;
}

const SoundDesc* ClipLibrary::sound(std::string_view name) const {
  const Entry* e = entry(name);
  // The pointer leads into the library's own entry, so it must not outlive the library.
  return e && e->sound ? &*e->sound : nullptr;
}

}  // namespace gr::audio
