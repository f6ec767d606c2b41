// audio_format.h -- the one sample format the whole audio engine speaks.
//
// Every clip, every mixer buffer and every output runs at 48 kHz, two channels,
// 32-bit float, interleaved left/right. Nothing resamples, so a clip's frame
// count divided by kSampleRate is its exact length in seconds.
#pragma once

namespace gr::audio {

inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

inline constexpr double framesToSeconds(long long frames) {
  return static_cast<double>(frames) / kSampleRate;
}
inline constexpr long long secondsToFrames(double seconds) {
  return static_cast<long long>(seconds * kSampleRate + 0.5);
}

}  // namespace gr::audio
