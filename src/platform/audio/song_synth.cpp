// song_synth.cpp -- note events, the running voices, the effect chain and the loop.
#include "platform/audio/song_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/decibel.h"
#include "platform/audio/random.h"

namespace gr::audio {

namespace {
// Expands a song into note events once, then plays them as an endless loop. scoreSong sorts the
// events by start and stores their frames; SongSynth walks that list, starts each note in the
// piece where it begins, mixes the voices into a dry bus and two send buses, and runs echo, reverb
// and a high-pass. position_, nextEvent_ and pass_ advance together, and seek rebuilds all of them
// along with the voices and effects.
constexpr int kPieceFrames = 512;                                              // the size of the working buses
constexpr double kDcPole = 1.0 - 2.0 * 3.141592653589793 * 8.0 / kSampleRate;  // about 8 Hz

void addScaled(float* to, const float* from, int samples, float g) {
  if (g == 0.0f) return;
  for (int i = 0; i < samples; ++i) to[i] += from[i] * g;
}
}  // namespace

// One sounding note with a voice per layer, kept until the last layer ends. The instrument points
// into the score, which score_ keeps alive.
struct SongSynth::NoteVoice {
  const Instrument* instrument = nullptr;
  std::vector<LayerVoice> layers;
  long long end = 0;
};

std::vector<NoteEvent> songEvents(const SongDesc& song) {
  std::vector<NoteEvent> events;
  // One generator serves the whole song in loop order, so adding a note changes the draws of the
  // notes written after it.
  Random rng(song.seed);
  const double barSec = song.barSeconds();
  int bar = 0;
  for (int sectionIndex : song.arrangement) {
    const Section& sec = song.sections[static_cast<size_t>(sectionIndex)];
    for (const PatternRef& ref : sec.patterns) {
      const Pattern& pat = song.patterns[static_cast<size_t>(ref.pattern)];
      const double stepSec = barSec / pat.grid;
      // A grid of 16 in 4/4 has 4 steps per beat and can swing. A grid of 12 has 3, which has no
      // even split, and a grid the meter does not divide gives 0; both play straight.
      const int stepsPerBeat = pat.grid % song.meter == 0 ? pat.grid / song.meter : 0;
      const bool swings = stepsPerBeat >= 2 && stepsPerBeat % 2 == 0;
      for (int rep = 0; rep < sec.bars / pat.bars; ++rep) {
        const double patStart = (bar + rep * pat.bars) * barSec;
        for (const Track& track : pat.tracks) {
          const Instrument& inst = song.instruments[static_cast<size_t>(track.instrument)];
          const int repeats = pat.bars * pat.grid / track.steps;
          for (int tr = 0; tr < repeats; ++tr) {
            for (const StepNote& n : track.notes) {
              const int step = tr * track.steps + n.step;
              double t = patStart + step * stepSec;
              // Odd steps are counted from the pattern's start, not the track's: the second pass
              // of a 3-step track begins on step 3 and is swung.
              if (swings && step % 2 == 1) t += song.swing * stepSec;
              // Both jitters are drawn once per step, so the notes of a chord stay together. They
              // are drawn even when humanize is 0, so changing it leaves the note seeds as they
              // were.
              const float jitterV = 1.0f + song.humanize * rng.bipolar();
              t = std::max(0.0, t + song.humanize * 0.012 * rng.bipolar());
              for (int midi : n.midi) {
                NoteEvent e;
                e.instrument = track.instrument;
                e.start = t;
                e.gate = n.length * stepSec * inst.legato;
                e.hz = midiToHz(midi + (n.hit ? 0 : ref.transpose));
                e.velocity = std::clamp(n.velocity * jitterV, 0.0f, 1.2f);
                e.seed = rng.next();
                events.push_back(e);
              }
            }
          }
        }
      }
    }
    bar += sec.bars;
  }
  // Swing, jitter and parallel tracks leave the list out of order, while startNotesBefore and seek
  // rely on rising starts. The stable sort keeps notes with equal starts in written order.
  std::stable_sort(events.begin(), events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
  events.shrink_to_fit();  // every song's notes stay in memory: no room left from growing
  return events;
}

std::shared_ptr<const SongScore> scoreSong(SongDesc desc, float gain) {
  auto score = std::make_shared<SongScore>();
  score->events = songEvents(desc);
  score->startFrames.reserve(score->events.size());
  score->reachFrames.reserve(score->events.size());
  for (const NoteEvent& e : score->events) {
    score->startFrames.push_back(secondsToFrames(e.start));
    double seconds = 0.0;
    // The longest layer counts. A patch with a gate of 0 or more uses its own instead of the
    // note's, as in startNote.
    for (const Patch& p : desc.instruments[static_cast<size_t>(e.instrument)].layers)
      seconds = std::max(seconds, layerSeconds(p, {.gate = p.gate >= 0.0f ? p.gate : e.gate}));
    score->reachFrames.push_back(static_cast<long long>(std::ceil(seconds * kSampleRate)) + 2);
  }
  score->loopFrames = secondsToFrames(desc.loopSeconds());
  score->gain = gain;
  // Moved last, because the lines above still read desc.
  score->desc = std::move(desc);
  return score;
}

SongSynth::SongSynth(std::shared_ptr<const SongScore> score) : score_(std::move(score)) {
  const size_t samples = static_cast<size_t>(kPieceFrames) * kChannels;
  dry_.resize(samples);
  reverbBus_.resize(samples);
  echoBus_.resize(samples);
  scratch_.resize(samples);
  seek(0);
}

// Defined here because destroying or moving voices_ needs the full NoteVoice type, which only this
// file has.
SongSynth::~SongSynth() = default;
SongSynth::SongSynth(SongSynth&&) noexcept = default;
SongSynth& SongSynth::operator=(SongSynth&&) noexcept = default;

void SongSynth::startNote(size_t event, long long pass) {
  const SongScore& s = *score_;
  const NoteEvent& e = s.events[event];
  NoteVoice v;
  v.instrument = &s.desc.instruments[static_cast<size_t>(e.instrument)];
  const long long start = s.startFrames[event] + pass * s.loopFrames;
  for (const Patch& p : v.instrument->layers) {
    Note n;
    n.hz = e.hz;
    n.gate = p.gate >= 0.0f ? p.gate : e.gate;
    n.velocity = e.velocity * dbToGain(v.instrument->volumeDb);
    n.seed = e.seed;
    v.layers.emplace_back(p, n, start);
    v.end = std::max(v.end, v.layers.back().end());
  }
  voices_.push_back(std::move(v));
}

void SongSynth::startNotesBefore(long long end) {
  const SongScore& s = *score_;
  // Without this, an empty list would be indexed, and a loop of 0 frames would never get past
  // `end`.
  if (s.events.empty() || s.loopFrames <= 0) return;
  // Runs on into later passes, so a loop shorter than one piece still starts all its notes.
  while (s.startFrames[nextEvent_] + pass_ * s.loopFrames < end) {
    startNote(nextEvent_, pass_);
    if (++nextEvent_ == s.events.size()) {
      nextEvent_ = 0;
      ++pass_;
    }
  }
}

void SongSynth::seek(long long frame) {
  const SongScore& s = *score_;
  voices_.clear();
  position_ = frame;
  const SongDesc& d = s.desc;
  // Effects start empty, so echoes and reverb of notes that ended before `frame` are not heard
  // after a seek.
  echo_ = d.echo ? std::make_unique<Echo>(*d.echo) : nullptr;
  reverb_ = d.reverb ? std::make_unique<Reverb>(*d.reverb) : nullptr;
  dcX_[0] = dcX_[1] = dcY_[0] = dcY_[1] = 0.0;
  nextEvent_ = 0;
  pass_ = 0;
  if (s.events.empty() || s.loopFrames <= 0) return;
  pass_ = frame >= 0 ? frame / s.loopFrames : 0;
  // Notes of this pass and the ones before it still sounding at `frame`, in start order.
  const long long longest = s.reachFrames.empty() ? 0 : *std::max_element(s.reachFrames.begin(), s.reachFrames.end());
  // Rounded up to whole passes: a reach of 100000 frames over a loop of 48000 looks back 3.
  const long long back = (longest + s.loopFrames - 1) / s.loopFrames;
  for (long long pass = pass_ - back; pass <= pass_; ++pass)
    for (size_t i = 0; i < s.events.size(); ++i) {
      const long long start = s.startFrames[i] + pass * s.loopFrames;
      if (start >= frame) break;
      if (start + s.reachFrames[i] <= frame) continue;
      startNote(i, pass);
      // The stored reach only rules notes out cheaply; the built voice knows its real end.
      if (voices_.back().end <= frame) voices_.pop_back();
    }
  const long long within = frame - pass_ * s.loopFrames;
  nextEvent_ =
      static_cast<size_t>(std::lower_bound(s.startFrames.begin(), s.startFrames.end(), within) - s.startFrames.begin());
  // No note starts in the rest of this pass, so the next one is the first of the following pass.
  if (nextEvent_ == s.events.size()) {
    nextEvent_ = 0;
    ++pass_;
  }
}

void SongSynth::render(float* out, int frames) {
  for (int done = 0; done < frames;) {
    // The buses hold 512 frames, so a request for 1300 runs as 512, 512 and 276.
    const int n = std::min(kPieceFrames, frames - done);
    renderPiece(out + std::ptrdiff_t{2} * done, n);
    done += n;
  }
}

void SongSynth::renderPiece(float* out, int frames) {
  startNotesBefore(position_ + frames);
  const int samples = frames * kChannels;
  std::fill_n(dry_.data(), samples, 0.0f);
  std::fill_n(reverbBus_.data(), samples, 0.0f);
  std::fill_n(echoBus_.data(), samples, 0.0f);
  for (NoteVoice& v : voices_) {
    const Instrument& inst = *v.instrument;
    const bool sends = inst.reverbSend > 0.0f || inst.echoSend > 0.0f;
    // With a send, the note is rendered once into scratch and copied to each bus; without one, it
    // goes straight into the dry bus.
    float* into = sends ? scratch_.data() : dry_.data();
    if (sends) std::fill_n(scratch_.data(), samples, 0.0f);
    for (LayerVoice& layer : v.layers) layer.render(into, position_, frames);
    if (!sends) continue;
    addScaled(dry_.data(), scratch_.data(), samples, 1.0f);
    addScaled(reverbBus_.data(), scratch_.data(), samples, inst.reverbSend);
    addScaled(echoBus_.data(), scratch_.data(), samples, inst.echoSend);
  }
  position_ += frames;
  // Must follow the advance of position_, so that voices ending within this piece are dropped now.
  std::erase_if(voices_, [this](const NoteVoice& v) { return v.end <= position_; });

  const float gain = score_->gain;
  for (std::size_t i = 0; i < std::size_t(frames); ++i) {
    float mix[2] = {dry_[2 * i], dry_[2 * i + 1]};
    float room[2] = {reverbBus_[2 * i], reverbBus_[2 * i + 1]};
    // The echo runs before the reverb because half of its output feeds the room.
    if (echo_) {
      float wet[2];
      echo_->process(echoBus_[2 * i], echoBus_[2 * i + 1], wet[0], wet[1]);
      for (int c = 0; c < 2; ++c) {
        mix[c] += wet[c];
        room[c] += wet[c] * 0.5f;  // repeats bloom into the room too
      }
    }
    if (reverb_) {
      float wet[2];
      reverb_->process(room[0], room[1], wet[0], wet[1]);
      mix[0] += wet[0];
      mix[1] += wet[1];
    }
    for (int c = 0; c < 2; ++c) {  // a gentle high-pass removes any offset
      // For a constant input the difference is 0 and the old output shrinks by the pole each
      // frame, so an offset fades out. The state carries over between pieces, which avoids clicks
      // at their borders.
      const double y = mix[c] - dcX_[c] + kDcPole * dcY_[c];
      dcX_[c] = mix[c];
      dcY_[c] = y;
      // Gain comes last and only scales the result, so measureSongGainDb can measure at unity and
      // apply the difference.
      out[2 * i + c] = static_cast<float>(y) * gain;
    }
  }
}

}  // namespace gr::audio
