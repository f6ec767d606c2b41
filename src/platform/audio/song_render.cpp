// song_render.cpp -- note events, chunked note rendering, effects and the loop fold.
#include "platform/audio/song_render.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/audio/decibel.h"
#include "platform/audio/effects.h"
#include "platform/audio/layer_render.h"
#include "platform/audio/mastering.h"
#include "platform/audio/random.h"

namespace gr::audio {

namespace {

constexpr double kChunkSeconds = 4.0;
constexpr float kPeakCeilingDb = -1.0f;

// Dry signal plus the two effect sends, all interleaved stereo.
struct Buses {
  long long frames = 0;
  std::vector<float> dry, reverb, echo;

  explicit Buses(long long n = 0) { resize(n); }
  void resize(long long n) {
    frames = n;
    const size_t s = static_cast<size_t>(n) * kChannels;
    dry.assign(s, 0.0f);
    reverb.assign(s, 0.0f);
    echo.assign(s, 0.0f);
  }
};

double noteSeconds(const Instrument& inst, const NoteEvent& e) {
  double longest = 0.0;
  for (const Patch& p : inst.layers) {
    Note n;
    n.gate = p.gate >= 0.0f ? p.gate : e.gate;
    longest = std::max(longest, layerSeconds(p, n));
  }
  return longest;
}

void addScaled(std::vector<float>& to, long long at, const std::vector<float>& from, float g) {
  if (g == 0.0f) return;
  const size_t offset = static_cast<size_t>(at) * kChannels;
  const size_t n = std::min(from.size(), to.size() - std::min(to.size(), offset));
  for (size_t i = 0; i < n; ++i) to[offset + i] += from[i] * g;
}

// Renders one note into `buses` (whose frame 0 is `origin` frames into the song).
void renderNote(const SongDesc& song, const NoteEvent& e, Buses& buses, long long origin, std::vector<float>& scratch) {
  const Instrument& inst = song.instruments[static_cast<size_t>(e.instrument)];
  const long long start = secondsToFrames(e.start) - origin;
  const long long frames = static_cast<long long>(std::ceil(noteSeconds(inst, e) * kSampleRate)) + 1;
  const bool sends = inst.reverbSend > 0.0f || inst.echoSend > 0.0f;
  if (sends) scratch.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
  for (const Patch& p : inst.layers) {
    Note n;
    n.hz = e.hz;
    n.gate = p.gate >= 0.0f ? p.gate : e.gate;
    n.velocity = e.velocity * dbToGain(inst.volumeDb);
    n.seed = e.seed;
    if (sends)
      renderLayer(p, n, scratch.data(), frames, 0);
    else
      renderLayer(p, n, buses.dry.data(), buses.frames, start);
  }
  if (!sends) return;
  if (start < 0) return;  // chunks always start at or before their notes
  addScaled(buses.dry, start, scratch, 1.0f);
  addScaled(buses.reverb, start, scratch, inst.reverbSend);
  addScaled(buses.echo, start, scratch, inst.echoSend);
}

struct Chunk {
  size_t first = 0, last = 0;  // event range
  long long origin = 0;        // first frame covered
  Buses buses;
};

void renderChunk(const SongDesc& song, const std::vector<NoteEvent>& events, Chunk& c) {
  long long end = c.origin;
  for (size_t i = c.first; i < c.last; ++i) {
    const NoteEvent& e = events[i];
    const Instrument& inst = song.instruments[static_cast<size_t>(e.instrument)];
    const long long noteEnd = secondsToFrames(e.start + noteSeconds(inst, e)) + 2;
    end = std::max(end, noteEnd);
  }
  c.buses.resize(end - c.origin);
  std::vector<float> scratch;
  for (size_t i = c.first; i < c.last; ++i) renderNote(song, events[i], c.buses, c.origin, scratch);
}

void accumulate(Buses& song, const Chunk& c) {
  addScaled(song.dry, c.origin, c.buses.dry, 1.0f);
  addScaled(song.reverb, c.origin, c.buses.reverb, 1.0f);
  addScaled(song.echo, c.origin, c.buses.echo, 1.0f);
}

double tailSeconds(const SongDesc& song) {
  double release = 0.0;
  for (const Instrument& inst : song.instruments)
    for (const Patch& p : inst.layers)
      release = std::max<double>(release, p.start + p.env.release + std::max(p.gate, 0.0f));
  double tail = release + 0.5;
  if (song.echo) tail += echoTailSeconds(*song.echo);
  if (song.reverb) tail += reverbTailSeconds(*song.reverb);
  return tail;
}

void renderNotes(const SongDesc& song, const std::vector<NoteEvent>& events, Buses& out, int threads) {
  std::vector<Chunk> chunks;
  const long long chunkFrames = secondsToFrames(kChunkSeconds);
  size_t i = 0;
  while (i < events.size()) {
    Chunk c;
    c.first = i;
    const long long index = secondsToFrames(events[i].start) / chunkFrames;
    c.origin = index * chunkFrames;
    while (i < events.size() && secondsToFrames(events[i].start) / chunkFrames == index) ++i;
    c.last = i;
    chunks.push_back(std::move(c));
  }
  const size_t wave = static_cast<size_t>(std::max(1, threads));
  for (size_t w = 0; w < chunks.size(); w += wave) {
    const size_t end = std::min(chunks.size(), w + wave);
    std::vector<std::thread> pool;
    for (size_t k = w + 1; k < end; ++k) pool.emplace_back([&, k] { renderChunk(song, events, chunks[k]); });
    renderChunk(song, events, chunks[w]);
    for (std::thread& t : pool) t.join();
    for (size_t k = w; k < end; ++k) {
      accumulate(out, chunks[k]);
      chunks[k].buses = Buses();
    }
  }
}

}  // namespace

std::vector<NoteEvent> songEvents(const SongDesc& song) {
  std::vector<NoteEvent> events;
  Random rng(song.seed);
  const double barSec = song.barSeconds();
  int bar = 0;
  for (int sectionIndex : song.arrangement) {
    const Section& sec = song.sections[static_cast<size_t>(sectionIndex)];
    for (const PatternRef& ref : sec.patterns) {
      const Pattern& pat = song.patterns[static_cast<size_t>(ref.pattern)];
      const double stepSec = barSec / pat.grid;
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
              if (swings && step % 2 == 1) t += song.swing * stepSec;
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
  std::stable_sort(events.begin(), events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
  return events;
}

Clip renderSong(const SongDesc& song, int threads) {
  const long long loopFrames = secondsToFrames(song.loopSeconds());
  const std::vector<NoteEvent> events = songEvents(song);
  long long total = loopFrames + secondsToFrames(tailSeconds(song));
  for (const NoteEvent& e : events) {
    const Instrument& inst = song.instruments[static_cast<size_t>(e.instrument)];
    total = std::max(total, secondsToFrames(e.start + noteSeconds(inst, e)) + 2);
  }
  Buses buses(total);
  renderNotes(song, events, buses, threads);

  std::vector<float> mix = std::move(buses.dry);
  if (song.echo) {
    addEcho(*song.echo, buses.echo, mix, 1.0f);
    addEcho(*song.echo, buses.echo, buses.reverb, 0.5f);  // repeats bloom into the room too
  }
  buses.echo = {};
  if (song.reverb) addReverb(*song.reverb, buses.reverb, mix, 1.0f);
  buses.reverb = {};
  removeDc(mix);
  wrapTail(mix, loopFrames);
  normalizeLoudness(mix, song.loudnessDb, kPeakCeilingDb);

  Clip clip;
  clip.name = song.name;
  clip.samples = std::move(mix);
  clip.loopable = true;
  return clip;
}

}  // namespace gr::audio
