// song_render.h -- a song rendered offline: what `gemroll sound export` writes,
// and the measurement that sets a song's level.
//
// The offline render runs the same synthesizer the mixer streams from, in one
// long block, so an exported song is bit-identical to what plays.
#pragma once

#include "platform/audio/clip.h"
#include "platform/audio/song_synth.h"

namespace gr::audio {

// The first `frames` frames of the song (default: one pass of its loop).
Clip renderSong(const SongScore& score, long long frames = -1);

// The gain, in decibels, that brings the song's first two passes to its
// loudness target without letting a peak pass -1 dBFS. Renders both passes.
float measureSongGainDb(const SongDesc& song);

}  // namespace gr::audio
