// song_synth.h -- plays a song as it goes: notes, effects and level, block by block.
//
// The synthesizer keeps only what is sounding (note voices, effect delay lines,
// filter states), never the song's samples, and loops on its own: after the
// last bar it goes on with the first, with the notes still ringing from the end,
// so the loop point sounds like any other moment. Main invariant: the samples
// depend only on the song and the position, never on how the calls cut the
// timeline into blocks, so a stream and an offline render agree sample for sample.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/effects.h"
#include "platform/audio/layer_render.h"
#include "platform/audio/song_desc.h"

namespace gr::audio {

// The two 4-byte fields side by side: 40 bytes a note, not 48 (every song's notes are
// held for the session, thousands each).
struct NoteEvent {
  int instrument = 0;
  float velocity = 0.8f;
  double start = 0.0;  // seconds from the loop start
  double gate = 0.0;   // seconds held
  double hz = 440.0;
  std::uint64_t seed = 0;
};
static_assert(sizeof(NoteEvent) == 40, "a note's fields are packed without padding");

// Every note the song plays in one pass of its loop, in start order.
std::vector<NoteEvent> songEvents(const SongDesc& song);

// A song ready to play: its description, its notes worked out once, and the
// gain that brings it to its level.
struct SongScore {
  SongDesc desc;
  std::vector<NoteEvent> events;
  std::vector<long long> startFrames;  // of each event, within the loop
  std::vector<long long> reachFrames;  // of each event: from its start to past its last sample
  long long loopFrames = 0;
  float gain = 1.0f;  // linear, applied last
};

// Works out the notes; `gain` is the song's own when it states one.
std::shared_ptr<const SongScore> scoreSong(SongDesc desc, float gain);

class SongSynth {
 public:
  explicit SongSynth(std::shared_ptr<const SongScore> score);
  ~SongSynth();
  SongSynth(SongSynth&&) noexcept;
  SongSynth& operator=(SongSynth&&) noexcept;

  // The next `frames` stereo frames (interleaved), overwriting `out`.
  void render(float* out, int frames);
  // Goes to `frame` (counted from the song's start, passes included). Notes
  // sounding there are caught up exactly; the effects start from silence.
  void seek(long long frame);
  long long position() const { return position_; }
  const SongScore& score() const { return *score_; }

 private:
  struct NoteVoice;
  void startNotesBefore(long long end);
  void startNote(size_t event, long long pass);
  void renderPiece(float* out, int frames);

  std::shared_ptr<const SongScore> score_;
  std::vector<NoteVoice> voices_;  // in start order
  size_t nextEvent_ = 0;
  long long pass_ = 0;      // loop pass of nextEvent_
  long long position_ = 0;  // next frame to render
  std::unique_ptr<Echo> echo_;
  std::unique_ptr<Reverb> reverb_;
  double dcX_[2] = {0.0, 0.0}, dcY_[2] = {0.0, 0.0};
  std::vector<float> dry_, reverbBus_, echoBus_, scratch_;
};

}  // namespace gr::audio
