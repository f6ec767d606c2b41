// song_render.h -- turns a parsed song into a seamlessly looping clip.
//
// The clip lasts exactly the arrangement (bars x bar length). Notes and effect
// tails that ring past the end are folded onto the start, so the loop point
// sounds like any other moment of the song. Rendering is split into fixed
// time chunks that may run on several threads; the chunks are summed in a fixed
// order, so the samples do not depend on the thread count.
#pragma once

#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/song_desc.h"

namespace gr::audio {

struct NoteEvent {
  int instrument = 0;
  double start = 0.0;  // seconds from the loop start
  double gate = 0.0;   // seconds held
  double hz = 440.0;
  float velocity = 0.8f;
  std::uint64_t seed = 0;
};

// Every note the song plays in one pass of its loop, in start order.
std::vector<NoteEvent> songEvents(const SongDesc& song);

// `threads` only changes how fast, never what: 1 renders on the calling thread.
Clip renderSong(const SongDesc& song, int threads = 4);

}  // namespace gr::audio
