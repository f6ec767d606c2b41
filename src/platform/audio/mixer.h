// mixer.h -- the software mixer: voices, the "music" and "sound" groups, soft clip.
//
// Two threads use it. The game thread starts, stops and changes voices and sets
// group levels; those calls only post commands to a lock-free queue and never
// wait. The audio thread (the device callback, or the game thread itself through
// the null output) calls render(), which applies the commands and mixes. A voice
// slot is reused only after the audio side has reported it finished, so the
// game side can release the clip knowing the audio thread no longer reads it.
// The group levels are the exposed parameters "musicVolume" and "soundVolume",
// in decibels (0 dB = unity). A song plays from a stream of its synthesizer,
// made on the game thread when it starts; the stream is fed by a worker thread
// or, with no thread (browser, headless), by the render call itself.
#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip_asset.h"
#include "platform/audio/song_stream.h"
#include "platform/audio/spsc_queue.h"
#include "platform/audio/stream_feeder.h"

namespace gr::audio {

enum class MixGroup : std::uint8_t { Music = 0, Sound = 1 };
inline constexpr int kGroupCount = 2;

// "music" / "sound" and back; nullopt for anything else.
std::optional<MixGroup> mixGroupFromName(std::string_view name);
const char* mixGroupName(MixGroup group);
// The exposed decibel parameter of each group: "musicVolume", "soundVolume".
const char* mixGroupParameter(MixGroup group);

struct VoiceId {
  std::uint32_t slot = ~0u;
  std::uint32_t generation = 0;
  bool valid() const { return slot != ~0u; }
  bool operator==(const VoiceId&) const = default;
};

struct PlayRequest {
  ClipHandle clip;
  MixGroup group = MixGroup::Sound;
  float volume = 1.0f;  // linear, 0..1
  bool loop = false;
  float pan = 0.0f;  // -1 left .. +1 right
};

// What a voice is doing, as the game side sees it (for tests and reports).
struct VoiceInfo {
  VoiceId id;
  std::string clip;
  MixGroup group = MixGroup::Sound;
  float volume = 1.0f;
  bool loop = false;
  double seconds = 0.0;  // played so far, as last reported by the audio side
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // ---- game thread ----
  // How songs started from now on are fed (default: inline, never giving up,
  // which is what a run without a device needs to stay deterministic).
  void setStreamFeed(StreamFeed feed, double inlineBudgetSeconds = std::numeric_limits<double>::infinity());
  // Reads of song streams that came up short so far (the voices still playing).
  long long lateStreamReads() const;
  // Starts a voice; an invalid id when the clip is null or all voices are busy.
  VoiceId play(const PlayRequest& request);
  // Makes a song's stream ready ahead of its play (a level's music during the fade to
  // it): its first blocks are rendered now (inline) or by the feeder, and the next play
  // of that song takes them instead of rendering on the frame it starts. One song is
  // kept ready; preparing another lets the first go. Sound effects need nothing.
  void prepareSong(const ClipHandle& song);
  void stop(VoiceId id);
  void setVolume(VoiceId id, float volume);
  void setLoop(VoiceId id, bool loop);
  bool isPlaying(VoiceId id) const;
  double secondsPlayed(VoiceId id) const;

  void setGroupDb(MixGroup group, float db);
  float groupDb(MixGroup group) const;
  // By parameter name ("musicVolume", "soundVolume"); false for an unknown name.
  bool setParameter(std::string_view name, float db);
  std::optional<float> parameter(std::string_view name) const;

  // Once per frame: resends commands that did not fit the queue, frees voices
  // the audio side has finished.
  void update();
  int activeVoices() const;
  std::vector<VoiceInfo> voices() const;

  // ---- audio thread ----
  // Mixes `frames` stereo frames into `out` (overwriting it).
  void render(float* out, int frames);

 private:
  enum class CommandKind : std::uint8_t { Start, Stop, Volume, Loop };
  struct Command {
    CommandKind kind = CommandKind::Stop;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    const ClipAsset* clip = nullptr;
    SongStream* stream = nullptr;
    MixGroup group = MixGroup::Sound;
    float value = 0.0f;  // volume
    float pan = 0.0f;
    bool loop = false;
  };

  // Game-side record of a slot.
  struct Slot {
    enum class State : std::uint8_t { Free, Playing, Stopping } state = State::Free;
    std::uint32_t generation = 0;
    ClipHandle clip;
    std::shared_ptr<SongStream> stream;
    MixGroup group = MixGroup::Sound;
    float volume = 1.0f;
    bool loop = false;
  };

  // Audio-side state of a slot.
  struct Live {
    bool active = false;
    std::uint32_t generation = 0;
    const ClipAsset* clip = nullptr;
    SongStream* stream = nullptr;
    long long position = 0;  // within the clip, or the song's current pass
    float volume = 1.0f;     // target
    float applied = -1.0f;   // gain used at the end of the last block; < 0: new voice
    float panL = 1.0f, panR = 1.0f;
    bool loop = false;
    bool stopping = false;  // fading out over one block, then finished
    MixGroup group = MixGroup::Sound;
  };

  void send(const Command& c);
  const Slot* live(VoiceId id) const;
  void apply(const Command& c);
  void finish(std::uint32_t slot);
  void mixVoice(Live& v, float* out, int frames, float groupFrom, float groupTo);
  int fetchClip(Live& v, const Clip& clip, int frames, bool& ended);
  int fetchStream(Live& v, int frames, bool& ended);
  std::shared_ptr<SongStream> startStream(const ClipAsset& song);  // the prepared one, or a new one
  std::shared_ptr<SongStream> newStream(const ClipAsset& song, bool firstReadNow);

  // game side
  StreamOptions streamOptions_;
  std::unique_ptr<StreamFeeder> feeder_;
  ClipHandle preparedSong_;  // and its stream, nothing read from it yet
  std::shared_ptr<SongStream> prepared_;
  std::array<Slot, kMaxVoices> slots_{};
  std::deque<Command> overflow_;
  std::array<float, kGroupCount> groupDb_{};

  // shared
  SpscQueue<Command, 1024> commands_;
  std::array<std::atomic<std::uint32_t>, kMaxVoices> finished_{};  // generation the audio side ended
  std::array<std::atomic<long long>, kMaxVoices> played_{};        // frames played
  std::array<std::atomic<float>, kGroupCount> groupGain_{};

  // audio side
  std::array<Live, kMaxVoices> live_{};
  std::array<float, kGroupCount> appliedGroup_{};
  std::vector<float> voiceSamples_;  // one block of one voice
};

// The soft clip on the mix: unity below 0.8, then rounding off towards 1.
float softClip(float x);

}  // namespace gr::audio
