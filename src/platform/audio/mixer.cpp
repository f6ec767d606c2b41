// mixer.cpp -- game-side bookkeeping, the command hand-off and the mixing loop.
//
// Levels change with a linear ramp over one block (at most 256 frames, about
// 5 ms), so volume changes, fades and stops never click.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/audio/audio_output.h"
#include "platform/audio/decibel.h"

namespace gr::audio {

namespace {

constexpr int kBlock = 256;
constexpr float kKnee = 0.8f;

void balance(float pan, float& left, float& right) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  left = std::min(1.0f, 1.0f - pan);
  right = std::min(1.0f, 1.0f + pan);
}

}  // namespace

float softClip(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(y, x);
}

std::optional<MixGroup> mixGroupFromName(std::string_view name) {
  if (name == "music") return MixGroup::Music;
  if (name == "sound") return MixGroup::Sound;
  return std::nullopt;
}

const char* mixGroupName(MixGroup group) {
  return group == MixGroup::Music ? "music" : "sound";
}

const char* mixGroupParameter(MixGroup group) {
  return group == MixGroup::Music ? "musicVolume" : "soundVolume";
}

namespace {
// A song's synthesizer as the stream's block source.
class SynthSource final : public BlockSource {
 public:
  explicit SynthSource(std::shared_ptr<const SongScore> score) : synth_(std::move(score)) {}
  void render(float* out, int frames) override { synth_.render(out, frames); }

 private:
  SongSynth synth_;
};
}  // namespace

Mixer::Mixer() {
  for (auto& g : groupGain_) g.store(1.0f);
  appliedGroup_.fill(1.0f);
  groupDb_.fill(0.0f);
  voiceSamples_.resize(static_cast<size_t>(kBlock) * kChannels);
}

Mixer::~Mixer() = default;

void Mixer::setStreamFeed(StreamFeed feed, double inlineBudgetSeconds) {
  streamOptions_.feed = feed;
  streamOptions_.budgetSeconds = inlineBudgetSeconds;
  if (feed == StreamFeed::Worker && !feeder_) feeder_ = std::make_unique<StreamFeeder>();
}

long long Mixer::lateStreamReads() const {
  long long late = 0;
  for (const Slot& s : slots_)
    if (s.stream) late += s.stream->lateReads();
  return late;
}

std::shared_ptr<SongStream> Mixer::newStream(const ClipAsset& song, bool firstReadNow) {
  auto stream = std::make_shared<SongStream>(std::make_unique<SynthSource>(song.score()), streamOptions_);
  // What the very next device read takes, now, so the song sounds in the next mix; the
  // rest is the feeder's (or the reader's). A song starts on a level's first frame:
  // rendering a whole block here would lengthen that frame by as much again.
  if (firstReadNow) stream->fill(kDeviceFrames);
  if (streamOptions_.feed == StreamFeed::Worker) feeder_->add(stream);
  return stream;
}

void Mixer::prepareSong(const ClipHandle& song) {
  if (!song || !song->isSong() || preparedSong_ == song) return;
  preparedSong_ = song;
  // A feeder has the whole fade to render it; with none, the first read is rendered now.
  prepared_ = newStream(*song, streamOptions_.feed != StreamFeed::Worker);
}

std::shared_ptr<SongStream> Mixer::startStream(const ClipAsset& song) {
  if (!prepared_ || preparedSong_.get() != &song) return newStream(song, true);
  std::shared_ptr<SongStream> stream = std::move(prepared_);
  preparedSong_.reset();
  // Not ready for the next read (its feeder has not got to it, or it was made under
  // another feed, whose producer alone may fill it): a new one after all.
  if (stream->feed() != streamOptions_.feed || stream->framesQueued() < kDeviceFrames) return newStream(song, true);
  return stream;
}

// ---- game thread ----

void Mixer::send(const Command& c) {
  if (!overflow_.empty() || !commands_.push(c)) overflow_.push_back(c);
}

const Mixer::Slot* Mixer::live(VoiceId id) const {
  if (!id.valid() || id.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.slot];
  if (s.generation != id.generation || s.state != Slot::State::Playing) return nullptr;
  if (finished_[id.slot].load(std::memory_order_acquire) == s.generation) return nullptr;
  return &s;
}

VoiceId Mixer::play(const PlayRequest& request) {
  if (!request.clip) return {};
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.state != Slot::State::Free) continue;
    s.state = Slot::State::Playing;
    ++s.generation;
    s.clip = request.clip;
    s.stream = request.clip->isSong() ? startStream(*request.clip) : nullptr;
    s.group = request.group;
    s.volume = std::clamp(request.volume, 0.0f, 1.0f);
    s.loop = request.loop;
    Command c;
    c.kind = CommandKind::Start;
    c.slot = i;
    c.generation = s.generation;
    c.clip = request.clip.get();
    c.stream = s.stream.get();
    c.group = request.group;
    c.value = s.volume;
    c.pan = request.pan;
    c.loop = request.loop;
    send(c);
    return {i, s.generation};
  }
  return {};  // every voice busy: the new sound is dropped, the playing ones go on
}

void Mixer::stop(VoiceId id) {
  if (!live(id)) return;
  slots_[id.slot].state = Slot::State::Stopping;
  send({.kind = CommandKind::Stop, .slot = id.slot, .generation = id.generation});
}

void Mixer::setVolume(VoiceId id, float volume) {
  if (!live(id)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  slots_[id.slot].volume = volume;
  send({.kind = CommandKind::Volume, .slot = id.slot, .generation = id.generation, .value = volume});
}

void Mixer::setLoop(VoiceId id, bool loop) {
  if (!live(id)) return;
  slots_[id.slot].loop = loop;
  send({.kind = CommandKind::Loop, .slot = id.slot, .generation = id.generation, .loop = loop});
}

bool Mixer::isPlaying(VoiceId id) const {
  return live(id) != nullptr;
}

double Mixer::secondsPlayed(VoiceId id) const {
  if (!id.valid() || id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return 0.0;
  return framesToSeconds(played_[id.slot].load(std::memory_order_relaxed));
}

void Mixer::setGroupDb(MixGroup group, float db) {
  const auto g = static_cast<size_t>(group);
  groupDb_[g] = db;
  groupGain_[g].store(dbToGain(db), std::memory_order_relaxed);
}

float Mixer::groupDb(MixGroup group) const {
  return groupDb_[static_cast<size_t>(group)];
}

bool Mixer::setParameter(std::string_view name, float db) {
  for (MixGroup g : {MixGroup::Music, MixGroup::Sound}) {
    if (name == mixGroupParameter(g)) {
      setGroupDb(g, db);
      return true;
    }
  }
  return false;
}

std::optional<float> Mixer::parameter(std::string_view name) const {
  for (MixGroup g : {MixGroup::Music, MixGroup::Sound})
    if (name == mixGroupParameter(g)) return groupDb(g);
  return std::nullopt;
}

void Mixer::update() {
  while (!overflow_.empty() && commands_.push(overflow_.front())) overflow_.pop_front();
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.state == Slot::State::Free) continue;
    if (finished_[i].load(std::memory_order_acquire) == s.generation) {
      s.state = Slot::State::Free;
      s.clip.reset();  // the audio side is done with it
      s.stream.reset();
    }
  }
}

int Mixer::activeVoices() const {
  int n = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (live({i, slots_[i].generation})) ++n;
  return n;
}

std::vector<VoiceInfo> Mixer::voices() const {
  std::vector<VoiceInfo> out;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const VoiceId id{i, slots_[i].generation};
    const Slot* s = live(id);
    if (!s) continue;
    out.push_back({id, s->clip->name(), s->group, s->volume, s->loop, secondsPlayed(id)});
  }
  return out;
}

// ---- audio thread ----

void Mixer::finish(std::uint32_t slot) {
  Live& v = live_[slot];
  v.active = false;
  finished_[slot].store(v.generation, std::memory_order_release);
}

void Mixer::apply(const Command& c) {
  Live& v = live_[c.slot];
  switch (c.kind) {
    case CommandKind::Start:
      v = Live{};
      v.active = true;
      v.generation = c.generation;
      v.clip = c.clip;
      v.stream = c.stream;
      v.volume = c.value;
      v.loop = c.loop;
      v.group = c.group;
      balance(c.pan, v.panL, v.panR);
      played_[c.slot].store(0, std::memory_order_relaxed);
      return;
    case CommandKind::Stop:
      if (!v.active || v.generation != c.generation) return;
      if (v.applied < 0.0f) return finish(c.slot);  // never sounded: nothing to fade
      v.volume = 0.0f;                              // ramps to silence over the next block, then ends
      v.loop = false;
      v.stopping = true;
      return;
    case CommandKind::Volume:
      if (v.active && v.generation == c.generation && !v.stopping) v.volume = c.value;
      return;
    case CommandKind::Loop:
      if (v.active && v.generation == c.generation && !v.stopping) v.loop = c.loop;
      return;
  }
}

namespace {
// One block of a clip's frames into `out` from `position` on, looping if `loop`;
// the frames copied (fewer when a clip that does not loop ends).
template <typename Sample, typename ToFloat>
int copyFrames(const std::vector<Sample>& data, ToFloat toFloat, long long& position, bool loop, float* out,
               int frames) {
  const long long length = static_cast<long long>(data.size()) / kChannels;
  for (std::ptrdiff_t i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!loop || length == 0) return static_cast<int>(i);
      position = 0;
    }
    out[2 * i] = toFloat(data[static_cast<std::size_t>(2 * position)]);
    out[2 * i + 1] = toFloat(data[static_cast<std::size_t>(2 * position + 1)]);
    ++position;
  }
  return frames;
}
}  // namespace

int Mixer::fetchClip(Live& v, const Clip& clip, int frames, bool& ended) {
  const int n = clip.packed.empty()
                    ? copyFrames(
                          clip.samples, [](float s) { return s; }, v.position, v.loop, voiceSamples_.data(), frames)
                    : copyFrames(clip.packed, unpackSample, v.position, v.loop, voiceSamples_.data(), frames);
  if (n < frames) ended = true;
  return n;
}

// A song's stream runs on past its loop point by itself; a song played once
// ends there.
int Mixer::fetchStream(Live& v, int frames, bool& ended) {
  const long long length = std::max(1LL, v.clip->score()->loopFrames);
  int wanted = frames;
  if (!v.loop) wanted = static_cast<int>(std::min<long long>(frames, length - v.position));
  const int ready = wanted > 0 ? v.stream->read(voiceSamples_.data(), wanted) : 0;
  std::fill(voiceSamples_.begin() + std::ptrdiff_t{2} * wanted, voiceSamples_.begin() + std::ptrdiff_t{2} * frames,
            0.0f);
  v.position += ready;
  if (v.position >= length) {
    if (!v.loop) ended = true;
    v.position %= length;
  }
  return frames;
}

void Mixer::mixVoice(Live& v, float* out, int frames, float groupFrom, float groupTo) {
  const std::uint32_t slot = static_cast<std::uint32_t>(&v - live_.data());
  const Clip* clip = v.clip && !v.stream ? v.clip->ready() : nullptr;
  if (!clip && !v.stream) {
    if (v.stopping) finish(slot);
    return;  // no samples yet: starts from its beginning once published
  }
  bool ended = false;
  const int n = v.stream ? fetchStream(v, frames, ended) : fetchClip(v, *clip, frames, ended);
  const float from = (v.applied < 0.0f ? v.volume : v.applied) * groupFrom;
  const float to = v.volume * groupTo;
  const float step = (to - from) / static_cast<float>(frames);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const float g = from + step * static_cast<float>(i);
    out[2 * i] += voiceSamples_[2 * i] * g * v.panL;
    out[2 * i + 1] += voiceSamples_[2 * i + 1] * g * v.panR;
  }
  v.applied = v.volume;
  if (ended || v.stopping) finish(slot);
}

void Mixer::render(float* out, int frames) {
  Command c;
  while (commands_.pop(c)) apply(c);
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlock, frames - done);
    float* block = out + std::ptrdiff_t{2} * done;
    std::fill(block, block + std::ptrdiff_t{2} * n, 0.0f);
    std::array<float, kGroupCount> target{};
    for (int g = 0; g < kGroupCount; ++g)
      target[static_cast<size_t>(g)] = groupGain_[static_cast<size_t>(g)].load(std::memory_order_relaxed);
    for (Live& v : live_) {
      if (!v.active) continue;
      const auto g = static_cast<size_t>(v.group);
      mixVoice(v, block, n, appliedGroup_[g], target[g]);
    }
    appliedGroup_ = target;
    for (int i = 0; i < 2 * n; ++i) block[i] = softClip(block[i]);
    done += n;
  }
  for (std::uint32_t i = 0; i < live_.size(); ++i)
    if (live_[i].active) played_[i].store(live_[i].position, std::memory_order_relaxed);
}

}  // namespace gr::audio
