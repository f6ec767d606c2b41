// mixer.cpp -- game-side bookkeeping, the command hand-off and the mixing loop.
//
// Levels change with a linear ramp over one block (at most 256 frames, about
// 5 ms), so volume changes, fades and stops never click.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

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

Mixer::Mixer() {
  for (auto& g : groupGain_) g.store(1.0f);
  appliedGroup_.fill(1.0f);
  groupDb_.fill(0.0f);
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
    s.group = request.group;
    s.volume = std::clamp(request.volume, 0.0f, 1.0f);
    s.loop = request.loop;
    Command c;
    c.kind = CommandKind::Start;
    c.slot = i;
    c.generation = s.generation;
    c.clip = request.clip.get();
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

void Mixer::mixVoice(Live& v, float* out, int frames, float groupFrom, float groupTo) {
  const Clip* clip = v.clip ? v.clip->ready() : nullptr;
  if (!clip) {
    if (v.stopping) finish(static_cast<std::uint32_t>(&v - live_.data()));
    return;  // still rendering: starts from its beginning once published
  }
  const long long length = clip->frames();
  const float* data = clip->samples.data();
  const float from = (v.applied < 0.0f ? v.volume : v.applied) * groupFrom;
  const float to = v.volume * groupTo;
  const float step = (to - from) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop || length == 0) {
        finish(static_cast<std::uint32_t>(&v - live_.data()));
        return;
      }
      v.position = 0;
    }
    const float g = from + step * static_cast<float>(i);
    out[2 * i] += data[2 * v.position] * g * v.panL;
    out[2 * i + 1] += data[2 * v.position + 1] * g * v.panR;
    ++v.position;
  }
  v.applied = v.volume;
  if (v.stopping) finish(static_cast<std::uint32_t>(&v - live_.data()));
}

void Mixer::render(float* out, int frames) {
  Command c;
  while (commands_.pop(c)) apply(c);
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlock, frames - done);
    float* block = out + 2 * done;
    std::fill(block, block + 2 * n, 0.0f);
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
