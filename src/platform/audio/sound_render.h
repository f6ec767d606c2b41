// sound_render.h -- turns a parsed sound description into a clip.
//
// Layers, then echo and reverb, then DC removal, the loop join for loopable
// sounds, and the peak set to the sound's level. Same description, same samples.
#pragma once

#include "platform/audio/clip.h"
#include "platform/audio/sound_desc.h"

namespace gr::audio {

// Seconds the rendered clip will last.
double soundLength(const SoundDesc& sound);
// Its frames, known before rendering (what the rendered clip's `frames()` gives).
long long soundFrames(const SoundDesc& sound);

Clip renderSound(const SoundDesc& sound);

}  // namespace gr::audio
