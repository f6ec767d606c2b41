// effects.h -- echo and reverb tail for the synthesizer.
//
// Both read a stereo input and ADD their wet signal, scaled by `wet`, into an
// output buffer of the same length, so a renderer can keep dry and wet apart or
// mix them in place. Both are linear and start from silence: rendering the same
// input twice gives the same samples, and tails can be wrapped onto a loop's start.
#pragma once

#include <vector>

namespace gr::audio {

struct EchoSettings {
  float delay = 0.25f;     // seconds between repeats
  float feedback = 0.35f;  // level of each repeat relative to the one before
  float damp = 0.3f;       // 0..1: how much each repeat loses its top end
  bool pingPong = false;   // repeats alternate between left and right
};

struct ReverbSettings {
  float decay = 1.5f;      // seconds for the tail to fall by 60 dB
  float damp = 0.4f;       // 0..1: high frequencies die faster
  float predelay = 0.01f;  // seconds before the tail starts
  float width = 1.0f;      // 0 mono .. 1 full stereo
};

// Seconds after the input ends until the effect's output is below -60 dB.
double echoTailSeconds(const EchoSettings& echo);
double reverbTailSeconds(const ReverbSettings& reverb);

void addEcho(const EchoSettings& echo, const std::vector<float>& in, std::vector<float>& out, float wet);
void addReverb(const ReverbSettings& reverb, const std::vector<float>& in, std::vector<float>& out, float wet);

}  // namespace gr::audio
