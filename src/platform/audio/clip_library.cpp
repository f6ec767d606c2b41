// clip_library.cpp -- loading descriptions, rendering sounds, and the music worker.
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/song_render.h"
#include "platform/audio/sound_render.h"

namespace gr::audio {

namespace fs = std::filesystem;

namespace {

Result<std::vector<fs::path>> filesWithExtension(const std::string& dir, const char* ext) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    return Result<std::vector<fs::path>>::failure("audio: missing folder '" + dir + "'");
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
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

ClipLibrary::ClipLibrary(std::string folder, LibraryOptions options) : folder_(std::move(folder)), options_(options) {}

Result<std::unique_ptr<ClipLibrary>> ClipLibrary::open(const std::string& contentDir, LibraryOptions options) {
  std::unique_ptr<ClipLibrary> lib(new ClipLibrary((fs::path(contentDir) / "audio").string(), options));
  Status loaded = lib->load();
  if (!loaded) return Result<std::unique_ptr<ClipLibrary>>::failure(loaded.error());
  if (options.backgroundMusic) lib->worker_ = std::thread([p = lib.get()] { p->workerLoop(); });
  return lib;
}

ClipLibrary::~ClipLibrary() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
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
      e.asset = ClipAsset::fromClip(renderSound(desc));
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
    const double length = framesToSeconds(secondsToFrames(song->loopSeconds()));
    e.asset = std::make_shared<ClipAsset>(song->name, length, true, true);
    e.file = path.string();
    e.song = std::move(song.value());
    Status added = add(std::move(e));
    if (!added) return added;
  }
  return success();
}

Status ClipLibrary::add(Entry e) {
  const std::string& name = e.asset->name();
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    return Status::failure("audio: clip \"" + name + "\" is defined in both '" + it->second.file + "' and '" + e.file +
                           "'");
  }
  entries_.emplace(name, std::move(e));
  return success();
}

ClipLibrary::Entry* ClipLibrary::entry(std::string_view name) {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

const ClipLibrary::Entry* ClipLibrary::entry(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

Result<ClipHandle> ClipLibrary::find(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Entry* e = entry(name);
  if (!e) {
    return Result<ClipHandle>::failure("audio: no clip named \"" + std::string(name) + "\" in '" + folder_ + "'");
  }
  if (e->song) {
    e->lastUse = ++useClock_;
    request(*e, true);
  }
  return ClipHandle(e->asset);
}

void ClipLibrary::prefetch(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Entry* e = entry(name);
  if (e && e->song) request(*e, false);
}

void ClipLibrary::request(Entry& e, bool urgent) {
  if (!options_.backgroundMusic || e.asset->ready() || e.rendering) return;
  auto it = std::find(queue_.begin(), queue_.end(), &e);
  if (it != queue_.end()) {
    if (!urgent) return;
    queue_.erase(it);
  }
  if (urgent)
    queue_.push_front(&e);
  else
    queue_.push_back(&e);
  wake_.notify_one();
}

std::shared_ptr<const Clip> ClipLibrary::wait(const ClipHandle& clip) {
  std::unique_lock<std::mutex> lock(mutex_);
  Entry* e = entry(clip->name());
  if (!e || e->asset != clip) return clip->samples();  // not one of ours: as it is
  if (e->asset->ready()) return e->asset->samples();
  if (!options_.backgroundMusic) {
    renderNow(*e, lock);
  } else {
    request(*e, true);
    rendered_.wait(lock, [e] { return e->asset->ready() != nullptr; });
  }
  return e->asset->samples();
}

void ClipLibrary::renderNow(Entry& e, std::unique_lock<std::mutex>& lock) {
  e.rendering = true;
  lock.unlock();
  auto samples = std::make_shared<const Clip>(renderSong(*e.song, options_.renderThreads));
  lock.lock();
  e.asset->publish(std::move(samples));
  e.rendering = false;
  evictIdleSongs();
  rendered_.notify_all();
}

void ClipLibrary::evictIdleSongs() {
  std::vector<Entry*> resident;
  for (auto& [name, e] : entries_)
    if (e.song && e.asset->ready()) resident.push_back(&e);
  if (static_cast<int>(resident.size()) <= options_.maxResidentSongs) return;
  std::sort(resident.begin(), resident.end(), [](const Entry* a, const Entry* b) { return a->lastUse < b->lastUse; });
  int excess = static_cast<int>(resident.size()) - options_.maxResidentSongs;
  for (Entry* e : resident) {
    if (excess == 0) break;
    // Only the library holds it: no source, voice or caller can be reading it.
    if (e->asset.use_count() == 1) {
      e->asset->drop();
      --excess;
    }
  }
}

void ClipLibrary::workerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Entry* e = queue_.front();
    queue_.pop_front();
    if (e->asset->ready() || e->rendering) continue;
    renderNow(*e, lock);
  }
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
    if (e.song) names.push_back(name);
  return names;
}

const SongDesc* ClipLibrary::song(std::string_view name) const {
  const Entry* e = entry(name);
  return e && e->song ? &*e->song : nullptr;
}

const SoundDesc* ClipLibrary::sound(std::string_view name) const {
  const Entry* e = entry(name);
  return e && e->sound ? &*e->sound : nullptr;
}

}  // namespace gr::audio
